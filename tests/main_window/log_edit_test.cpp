// The Info log as the user works with it: typing, undo and the program's
// entries appended behind the notes, the notes kept in the model file, the
// standard editing keys acting on the focused text while Copy otherwise takes
// the plot, and the log's columns laid out so heads stand over their values
// and no two values touch.

#include <QAbstractTextDocumentLayout>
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
#include <QTextLayout>

#include "app/app.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "model/single_step.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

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

  void entriesGoToTheEndAndUndoKeepsThem() {
    f_->PlaceObjects();  // the run's start recorded
    ShowLogWithFocus();
    w_->TextArea1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("first"));
    QVERIFY(QString::fromStdString(w_->LogText()).startsWith(QStringLiteral("first")));
    QTest::keySequence(w_->TextArea1, QKeySequence::Undo);
    QVERIFY(!QString::fromStdString(w_->LogText()).startsWith(QStringLiteral("first")));

    // A note typed at the top, then a step's entry while the cursor is there:
    // the entry goes to the end, the note stays where it was typed, and Undo
    // takes neither the entry nor its header style away.
    w_->TextArea1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(w_->TextArea1, QStringLiteral("top"));
    w_->TextArea1->moveCursor(QTextCursor::Start);
    const std::string before = w_->LogText();
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString after = QString::fromStdString(w_->LogText());
    QVERIFY(after.startsWith(QStringLiteral("top")));
    QVERIFY(after.size() > static_cast<qsizetype>(before.size()));
    QVERIFY(after.contains(QStringLiteral("Smallest Principal Axis")));
    for (int i = 0; i < 5; ++i) QTest::keySequence(w_->TextArea1, QKeySequence::Undo);
    QCOMPARE(QString::fromStdString(w_->LogText()), after);
    QVERIFY(!w_->TextArea1->document()->isUndoAvailable());
  }

  // --- Editing keys ----------------------------------------------------------------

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
