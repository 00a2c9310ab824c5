// The Info log as the user works with it: typing, undo and redo of the
// student's own edits while the program's entries arrive behind the notes
// without moving the cursor or the view, the notes kept in the model file, the
// standard editing keys acting on the focused text while Copy otherwise takes
// the plot, and the log's columns laid out so heads stand over their values
// and no two values touch.

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
#include <QMenu>
#include <QScrollBar>
#include <random>
#include <string>

#include "app/app.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "model/single_step.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"
#include "ui_support/log_runs.h"

namespace {

// One tab-separated cell of a laid-out log line: where it starts and ends.
struct Cell {
  QString text;
  qreal left = 0;
  qreal right = 0;
  int line = 0;  // the visual line it starts on
};

QList<Cell> Cells(const QTextBlock& block) {
  QList<Cell> cells;
  const QTextLayout* layout = block.layout();
  const QString text = block.text();
  int start = 0;
  for (;;) {
    const int tab = text.indexOf(u'\t', start);
    const int end = tab < 0 ? text.size() : tab;
    const QTextLine line = layout->lineForTextPosition(start);
    Cell cell;
    cell.text = text.mid(start, end - start);
    cell.left = line.cursorToX(start);
    cell.right = layout->lineForTextPosition(end).cursorToX(end);
    cell.line = line.lineNumber();
    cells.append(cell);
    if (tab < 0) break;
    start = tab + 1;
  }
  return cells;
}

// The first `blocks` lines of a document as they look: the text, the tab
// stops, and each run's weight, underline and colour.
QStringList Looks(const QTextDocument& doc, int blocks) {
  QStringList looks;
  QTextBlock block = doc.begin();
  for (int i = 0; i < blocks && block.isValid(); ++i, block = block.next()) {
    QString look = block.text() + QStringLiteral(" | tabs");
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions()) look += u' ' + QString::number(tab.position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      look += QStringLiteral(" | %1 %2 %3 %4")
                  .arg(it.fragment().length())
                  .arg(f.fontWeight())
                  .arg(f.fontUnderline())
                  .arg(f.foreground().color().name());
    }
    looks << look;
  }
  return looks;
}

}  // namespace

class LogEditTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    w_ = &f_->Window();
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_));
  }

  void cleanup() { f_.reset(); }

  // --- Typing --------------------------------------------------------------------

  void typedNotesAreSavedAndComeBack() {
    QVERIFY(!w_->TextArea1->isReadOnly());
    f_->PlaceObjects();  // the run's start recorded
    ShowLogWithFocus();
    w_->TextArea1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("my note: the box tilts"));
    QVERIFY(QString::fromStdString(w_->LogText()).endsWith(QStringLiteral("my note: the box tilts")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.qndl"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));

    f_->Restart();
    QVERIFY(f_->OpenFile(path));
    QVERIFY(QString::fromStdString(f_->Window().LogText()).contains(QStringLiteral("my note: the box tilts")));
  }

  // A note typed at the top, then a step's entry while the cursor stands
  // in the note: the entry goes to the end and the cursor stays. Undo takes
  // the note back, and again nothing more, since the rest is the program's;
  // Redo puts the note back; a new edit drops what Redo had.
  void undoTakesBackOnlyTheStudentsEdits() {
    f_->PlaceObjects();  // the run's start recorded
    ShowLogWithFocus();
    QTextEdit* log = w_->TextArea1;
    const QString run = log->toPlainText();
    log->moveCursor(QTextCursor::Start);
    QTest::keyClicks(log, QStringLiteral("top"));
    QCOMPARE(log->textCursor().position(), 3);

    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString after = log->toPlainText();
    QVERIFY(after.startsWith(QStringLiteral("top") + run));
    QVERIFY(after.contains(QStringLiteral("Smallest Principal Axis")));
    QCOMPARE(log->textCursor().position(), 3);
    QVERIFY(!log->textCursor().hasSelection());

    Undo();  // the note, typed as one run
    const QString entries = after.mid(3);
    QCOMPARE(log->toPlainText(), entries);
    QVERIFY(HeaderIsStyled());
    for (int i = 0; i < 3; ++i) Undo();  // nothing of the program's
    QCOMPARE(log->toPlainText(), entries);
    QVERIFY(HeaderIsStyled());

    Redo();
    QCOMPARE(log->toPlainText(), after);
    QCOMPARE(log->textCursor().position(), 3);
    Undo();
    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, QStringLiteral("x"));
    Redo();  // the new edit dropped it
    QCOMPARE(log->toPlainText(), entries + u'x');
  }

  // Redo has two keys, Ctrl+Shift+Z and Ctrl+Y, as the manual gives them;
  // both bring back the student's edit that Ctrl+Z took back, with an entry
  // of the program's arrived in between, and neither types anything. The
  // desktops' key schemes differ in whether Redo includes Ctrl+Y (this test
  // also runs on X11, whose scheme does not), and a shortcut of the window
  // on the same key does not take it from the log.
  void bothRedoKeysRedoTheStudentsEdit() {
    f_->PlaceObjects();
    ShowLogWithFocus();
    QTextEdit* log = w_->TextArea1;
    QAction rival(QStringLiteral("rival"));
    rival.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Y));
    w_->addAction(&rival);
    int rivalRuns = 0;
    connect(&rival, &QAction::triggered, [&rivalRuns] { ++rivalRuns; });
    const struct {
      const char* name;
      Qt::KeyboardModifiers modifiers;
      Qt::Key key;
    } keys[] = {
        {"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y},
    };
    for (const auto& k : keys) {
      log->moveCursor(QTextCursor::End);
      const QString before = log->toPlainText();
      QTest::keyClicks(log, QStringLiteral("note"));
      w_->RecordStep(qd::LogEntryKind::SingleStep);
      const QString after = log->toPlainText();
      QTest::keyClick(log, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(log->toPlainText(), QString(after).remove(before.size(), 4));
      QTest::keyClick(log, k.key, k.modifiers);
      QVERIFY2(log->toPlainText() == after, k.name);
      QCOMPARE(log->textCursor().position(), before.size() + 4);
      QTest::keyClick(log, k.key, k.modifiers);  // nothing more to redo
      QVERIFY2(log->toPlainText() == after, k.name);
    }
    QCOMPARE(rivalRuns, 0);
    w_->removeAction(&rival);
  }

  // An entry neither moves the student's cursor or selection nor the place
  // the student reads; a view of the end follows the log.
  void entriesKeepTheCursorAndTheReadingPlace() {
    f_->PlaceObjects();
    for (int i = 0; i < 200; ++i) w_->AppendLogText("a line of the log\n");
    ShowLogWithFocus();
    QTextEdit* log = w_->TextArea1;
    QScrollBar* bar = log->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    // A selection in the middle, read there.
    QTextCursor selection(log->document());
    selection.setPosition(500);
    selection.setPosition(520, QTextCursor::KeepAnchor);
    log->setTextCursor(selection);
    bar->setValue(bar->maximum() / 2);
    const int reading = bar->value();
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    QCOMPARE(log->textCursor().anchor(), 500);
    QCOMPARE(log->textCursor().position(), 520);
    QCOMPARE(bar->value(), reading);

    // Typing at the very end while the end shows: the cursor stays in the
    // note, before the entry, and the view shows the new end.
    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, QStringLiteral("note"));
    const int end = log->textCursor().position();
    bar->setValue(bar->maximum());
    const int before = bar->maximum();
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    QCOMPARE(log->textCursor().position(), end);
    QVERIFY(log->document()->characterCount() > end + 100);
    QVERIFY(bar->maximum() > before);
    QCOMPARE(bar->value(), bar->maximum());

    // The cursor at the end while the student reads further up: the view
    // stays where the student reads.
    log->moveCursor(QTextCursor::End);
    bar->setValue(bar->maximum() / 3);
    const int further = bar->value();
    w_->AppendLogText("another line\n");
    QCOMPARE(bar->value(), further);

    // A selection that ends at the end keeps its end too.
    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, QStringLiteral("tail"));
    log->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    log->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    const int length = log->document()->characterCount();
    w_->AppendLogText("more\n");
    QCOMPARE(log->document()->characterCount(), length + 5);
    QCOMPARE(log->textCursor().selectedText(), QStringLiteral("il"));
    QCOMPARE(log->textCursor().anchor(), length - 1);
  }

  // Typing, pasting and deleting by the keys, each undone as one step, with
  // an entry coming between them; what is put back has its styles and its
  // tab stops again, the header's included.
  void undoPutsBackTextWithItsStyles() {
    f_->PlaceObjects();
    ShowLogWithFocus();
    QTextEdit* log = w_->TextArea1;
    const QString run = log->toPlainText();
    const int runBlocks = log->document()->blockCount() - 1;  // the last, empty, takes the next entry
    const QStringList looks = Looks(*log->document(), runBlocks);

    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, QStringLiteral("my note"));
    QTest::keyClick(log, Qt::Key_Backspace);
    QTest::keyClick(log, Qt::Key_Backspace);
    QCOMPARE(log->toPlainText(), run + QStringLiteral("my no"));
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("pasted"));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(log, Qt::Key_V, Qt::ControlModifier);
    const QString typed = QStringLiteral("my nopasted");
    QCOMPARE(log->toPlainText(), run + typed);  // as plain text

    // The header's line, selected whole and deleted, then an entry.
    QTextCursor header(log->document()->findBlockByNumber(1));
    header.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    const int headerLength = static_cast<int>(header.selectedText().size());
    log->setTextCursor(header);
    QTest::keyClick(log, Qt::Key_Delete);
    QVERIFY(!HeaderIsStyled());
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString entry = log->toPlainText().mid(run.size() + typed.size() - headerLength);
    QVERIFY(entry.startsWith(u'\n') && entry.contains(QStringLiteral("Smallest Principal Axis")));

    Undo();  // the header, styled
    QVERIFY(HeaderIsStyled());
    QCOMPARE(log->toPlainText(), run + typed + entry);
    Undo();  // the paste
    QCOMPARE(log->toPlainText(), run + QStringLiteral("my no") + entry);
    Undo();  // the two Backspaces
    QCOMPARE(log->toPlainText(), run + QStringLiteral("my note") + entry);
    Undo();  // the typing
    QCOMPARE(log->toPlainText(), run + entry);
    QCOMPARE(Looks(*log->document(), runBlocks), looks);

    // A typed line that an entry continues takes that entry's tab stops;
    // the whole log deleted and undone has them again.
    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, QStringLiteral("a\tb"));
    w_->AppendLogText("\tc\td\n");
    const int blocks = log->document()->blockCount();
    const QStringList all = Looks(*log->document(), blocks);
    QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(log, Qt::Key_Delete);
    QCOMPARE(log->document()->blockCount(), 1);
    Undo();
    QCOMPARE(Looks(*log->document(), blocks), all);
  }

  // Edits anywhere, entries, undos and redos in a long random mix: undoing
  // every edit leaves exactly the entries, in their order and styles, and
  // redoing every edit brings back the log's text and styles as they were.
  void undoingEverythingLeavesTheEntries() {
    f_->PlaceObjects();
    qd::LogArea* log = w_->TextArea1;
    QTextDocument* doc = log->document();
    QTextDocument entries;  // what the program appended, nothing else
    QTextCursor(&entries).insertFragment(QTextDocumentFragment(doc));
    std::mt19937 random(20240611);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const QString texts[] = {QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("line\nnext"),
                             QStringLiteral("\n"), QStringLiteral("x\ty")};
    for (int i = 0; i < 400; ++i) {
      const int end = doc->characterCount() - 1;
      const int roll = below(100);
      if (roll < 12) {
        const int before = end;
        if (roll < 4)
          w_->RecordStep(qd::LogEntryKind::StartOfRun);  // a styled header
        else
          w_->AppendLogText("entry " + std::to_string(i) + "\n\tcolumn\n");
        QTextCursor added(doc);
        added.setPosition(before);
        added.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        QTextCursor into(&entries);
        into.movePosition(QTextCursor::End);
        into.insertFragment(QTextDocumentFragment(added));
      } else if (roll < 50) {
        QTextCursor at(doc);
        at.setPosition(below(end + 1));
        at.insertText(texts[below(5)]);
      } else if (roll < 75) {
        QTextCursor range(doc);
        const int from = below(end + 1);
        range.setPosition(from);
        range.setPosition(std::min(end, from + below(30)), QTextCursor::KeepAnchor);
        range.removeSelectedText();
      } else if (roll < 90) {
        log->UndoStudentEdit();
      } else {
        log->RedoStudentEdit();
      }
    }
    const QString edited = doc->toHtml();
    while (log->CanUndo()) log->UndoStudentEdit();
    QCOMPARE(doc->toPlainText(), entries.toPlainText());
    QVERIFY(qd::test::Runs(*doc) == qd::test::Runs(entries));
    while (log->CanRedo()) log->RedoStudentEdit();
    QCOMPARE(doc->toHtml(), edited);
  }

  // The log's context menu undoes and redoes the student's edits too.
  void contextMenuUndoesTheStudentsEdits() {
    f_->PlaceObjects();
    ShowLogWithFocus();
    QTextEdit* log = w_->TextArea1;
    const QString run = log->toPlainText();
    log->moveCursor(QTextCursor::End);
    QTest::keyClicks(log, QStringLiteral("note"));
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString after = log->toPlainText();
    QCOMPARE(ChooseFromContextMenu("edit-redo"), QStringLiteral("disabled"));
    QCOMPARE(ChooseFromContextMenu("edit-undo"), QStringLiteral("chosen"));
    QCOMPARE(log->toPlainText(), QString(after).remove(run.size(), 4));
    QCOMPARE(ChooseFromContextMenu("edit-redo"), QStringLiteral("chosen"));
    QCOMPARE(log->toPlainText(), after);
  }

  // --- Editing keys  // --- Editing keys ----------------------------------------------------------------

  void editingKeysActOnTheFocusedText() {
    w_->AppendLogText("alpha beta\n");
    ShowLogWithFocus();
    QTextCursor cursor(w_->TextArea1->document());
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    w_->TextArea1->setTextCursor(cursor);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w_->TextArea1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("beta"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());

    QTest::keyClick(w_->TextArea1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w_->TextArea1->toPlainText(), QStringLiteral("alpha \n"));
    w_->TextArea1->moveCursor(QTextCursor::Start);
    QTest::keyClick(w_->TextArea1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w_->TextArea1->toPlainText(), QStringLiteral("betaalpha \n"));
    QTest::keyClick(w_->TextArea1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w_->TextArea1->textCursor().selectedText(), QStringLiteral("betaalpha \u2029"));

    // A read-out field on the Plot tab.
    w_->TabPanel1->setCurrentIndex(0);
    w_->TextField2->setText(QStringLiteral("length 12.5"));
    w_->TextField2->setFocus();
    w_->TextField2->selectAll();
    QTest::keyClick(w_->TextField2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("length 12.5"));
  }

  void editingKeysActOnADialogField() {
    f_->PlaceObjects();
    qd::DefineSimpleShear* sheet = f_->Show<qd::DefineSimpleShear>("ModelSimpleShear");
    QVERIFY(sheet);
    sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    QLineEdit* field = sheet->TextField1;
    field->setFocus();
    qd::test::TypeInto(field, QStringLiteral("12.5"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(field->text().isEmpty());
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("12.5"));
    sheet->close();
  }

  void copyTakesThePlotFromTheMenuOrWithoutTextFocus() {
    f_->PlaceObjects();
    // No text widget has the focus: Ctrl+C copies the plot.
    w_->TabPanel1->setCurrentIndex(0);
    w_->TabPanel1->tabBar()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::keyClick(w_->TabPanel1->tabBar(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());

    // Edit > Copy from the menu copies the plot, wherever the focus is.
    w_->AppendLogText("some text\n");
    ShowLogWithFocus();
    w_->TextArea1->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    w_->MenuItem(QStringLiteral("EditCopy"))->trigger();
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
  }

  void copyTakesThePlotAgainOnceTheFieldsAreLeft() {
    f_->PlaceObjects();
    // A note typed in the log, then back to the plot by its tab: the read-out
    // the tab switch would hand the focus to is not the user's choice, and
    // Ctrl+C copies the plot.
    ShowLogWithFocus();
    QTest::keyClicks(w_->TextArea1, QStringLiteral("note"));
    QTabBar* tabs = w_->TabPanel1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(w_->TabPanel1->currentIndex(), 0);
    ExpectCtrlCCopiesThePlot();

    // A read-out clicked to copy its text, then a press on the plot: the
    // keys act on the plot again. The same on the Mohr canvas.
    const struct {
      int tab;
      QLineEdit* field;
      QWidget* canvas;
    } pages[] = {{0, w_->TextField2, w_->Canvas1}, {1, w_->TextField4, w_->MohrCanvas}};
    for (const auto& page : pages) {
      w_->TabPanel1->setCurrentIndex(page.tab);
      page.field->setText(QStringLiteral("12.5"));
      QTest::mouseClick(page.field, Qt::LeftButton);
      QVERIFY(page.field->hasFocus());
      page.field->selectAll();
      QTest::keyClick(page.field, Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
      QTest::mouseClick(page.canvas, Qt::LeftButton, {}, QPoint(30, 30));
      ExpectCtrlCCopiesThePlot();
    }
  }

  // --- Columns -----------------------------------------------------------------------

  void columnsLineUpAndValuesNeverTouch_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("pure shear") << static_cast<int>(qd::StepKind::Pure);
    QTest::newRow("simple shear") << static_cast<int>(qd::StepKind::Simple);
    QTest::newRow("general shear") << static_cast<int>(qd::StepKind::General);
  }

  void columnsLineUpAndValuesNeverTouch() {
    QFETCH(int, kind);
    f_->PlaceObjects();  // the run's start recorded
    qd::ModelState& m = f_->Model();
    m.ex = 0.5;
    m.ey = 1 / 1.5 - 1;
    m.gam = 0.3;
    for (int i = 0; i < 3; ++i) qd::ApplySingleStep(m, *w_, static_cast<qd::StepKind>(kind));
    m.kFrame = 3;
    m.pureShear = kind == static_cast<int>(qd::StepKind::Pure);
    w_->RecordStep(qd::LogEntryKind::Animation);
    // A log read back from a model file gets the same stops.
    w_->AppendLogText(w_->LogText());

    w_->TabPanel1->setCurrentIndex(2);  // laid out at the window's start size
    QTextDocument* doc = w_->TextArea1->document();
    doc->documentLayout()->documentSize();
    int tables = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
      const QString text = block.text();
      if (!text.contains(u'\t')) continue;
      const QList<Cell> cells = Cells(block);
      for (qsizetype i = 1; i < cells.size(); ++i) {
        if (cells[i].line != cells[i - 1].line || cells[i - 1].text.isEmpty()) continue;
        QVERIFY2(cells[i].left >= cells[i - 1].right + 4,
                 qPrintable(QStringLiteral("cells touch in \"%1\" at cell %2").arg(text).arg(i)));
      }
      if (text.trimmed().startsWith(QLatin1String("Length"))) {
        // A table head: each head over the values of the two rows below.
        ++tables;
        QList<Cell> head = cells;
        head.erase(std::remove_if(head.begin(), head.end(), [](const Cell& c) { return c.text.isEmpty(); }),
                   head.end());
        if (head.front().text.trimmed().isEmpty()) head.removeFirst();
        QCOMPARE(head.size(), 3);
        for (QTextBlock row = block.next(); row.isValid() && row.text().contains(QLatin1String("Principal Axis"));
             row = row.next()) {
          const QList<Cell> values = Cells(row);
          QCOMPARE(values.size(), 4);
          for (int c = 0; c < 3; ++c) {
            QCOMPARE(values[c + 1].line, values[0].line);
            QVERIFY2(qAbs(values[c + 1].left - head[c].left) < 0.5,
                     qPrintable(QStringLiteral("\"%1\" not over its column in \"%2\"").arg(head[c].text, row.text())));
          }
        }
      }
    }
    QCOMPARE(tables, 8);  // 3 steps and an animation, twice
  }

 private:
  void Undo() { QTest::keySequence(w_->TextArea1, QKeySequence::Undo); }
  void Redo() { QTest::keySequence(w_->TextArea1, QKeySequence::Redo); }

  // Whether the run's header (the log's second line) is bold, underlined
  // and red all through.
  bool HeaderIsStyled() const {
    const QTextBlock header = w_->TextArea1->document()->findBlockByNumber(1);
    if (!header.text().contains(QStringLiteral("Start of Run"))) return false;
    for (auto it = header.begin(); !it.atEnd(); ++it)
      if (!qd::test::IsHeaderStyle(it.fragment().charFormat())) return false;
    return true;
  }

  // Opens the log's context menu, chooses the action of that name when it
  // is enabled and says what it found: "chosen", "disabled" or "missing".
  QString ChooseFromContextMenu(const char* name) {
    QString found = QStringLiteral("missing");
    QTimer::singleShot(0, [&found, name] {
      QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QAction* action = menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
      if (action && action->isEnabled()) {
        found = QStringLiteral("chosen");
        action->trigger();
      } else if (action) {
        found = QStringLiteral("disabled");
      }
      if (menu) menu->close();
    });
    QWidget* viewport = w_->TextArea1->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
    return found;
  }

  void ShowLogWithFocus() {
    w_->TabPanel1->setCurrentIndex(2);
    w_->TextArea1->setFocus();
    QVERIFY(w_->TextArea1->hasFocus());
  }

  // Ctrl+C pressed wherever the keyboard focus is in the main window.
  void ExpectCtrlCCopiesThePlot() {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == w_);
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QGuiApplication::clipboard()->mimeData()->hasImage(), qPrintable(focus->objectName()));
  }

  std::unique_ptr<qd::test::DialogFixture> f_;
  qd::Window1* w_ = nullptr;
};

QD_APP_TEST_MAIN(LogEditTest)
#include "log_edit_test.moc"
