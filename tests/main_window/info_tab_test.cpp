// The Info tab with the real window: log entries inserted as plain text with
// the run header styled by position, the status field, and the step table as
// the core fills and rebuilds it.

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolTip>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/app.h"
#include "display/canvas_logic.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/line_records.h"
#include "model/shear_steps.h"
#include "platform/number_text.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/log_runs.h"
#include "ui_support/paint_counter.h"

// The lines of one text document laid out while a test listens. A text
// view's document layout (in QtWidgets) begins each block's layout through
// QtGui's exported QTextLayout::beginLayout: this program's own definition
// comes first in the dynamic linker's search, notes the text of the
// listened document's block that the layout belongs to, as the block holds
// it then, and goes on to QtGui's.
namespace {
struct LayoutListener {
  const QTextDocument* document = nullptr;
  QStringList laidOut;
};
LayoutListener* g_layoutListener = nullptr;
}  // namespace

void QTextLayout::beginLayout() {
  using Real = void (*)(QTextLayout*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN11QTextLayout11beginLayoutEv"));
  if (real == nullptr) qFatal("QTextLayout::beginLayout was not found in QtGui");
  if (g_layoutListener != nullptr)
    for (QTextBlock b = g_layoutListener->document->begin(); b.isValid(); b = b.next())
      if (b.layout() == this) g_layoutListener->laidOut.append(b.text());
  real(this);
}

namespace {

using qd::test::IsHeaderStyle;
using qd::test::Run;
using qd::test::Runs;

bool IsPlain(const QTextCharFormat& f) {
  return f.fontWeight() != QFont::Bold && !f.fontUnderline() && !f.hasProperty(QTextFormat::ForegroundBrush);
}

const QString k32Blanks(32, u' ');

const QString kStepLnfe = QStringLiteral("Step      Angles of Lines of No Finite Elongation:  ");
const QString kAnimationLnfe = QStringLiteral("     Angles of Lines of No Finite Elongation:  ");

// Two blanks of the field's font: the least gap between two cells.
int TwoBlanks(const QWidget& field) {
  return static_cast<int>(QFontMetricsF(field.font()).horizontalAdvance(QStringLiteral("  ")));
}

// The field as it shows on the screen.
QImage Drawn(QWidget& field) { return field.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int Distance(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// For every column of the field, whether its text puts ink there. The ground
// is the field drawn once more with its text in the colours of the ground
// under it, the base or the selection's highlight, so a highlight is no ink.
// A pixel is ink a quarter of the way from its ground to the colour text
// has on that ground: faint edges of glyphs count, so gaps are measured at
// their narrowest, alike on the base and on the highlight.
QList<bool> InkColumns(QWidget& field) {
  const QImage shown = Drawn(field);
  const QPalette palette = field.palette();
  QPalette blank = palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    blank.setColor(group, QPalette::Text, palette.color(group, QPalette::Base));
    blank.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Highlight));
  }
  field.setPalette(blank);
  const QImage ground = Drawn(field);
  field.setPalette(palette);

  // A selection shows in the active colours while the field has the focus.
  const QPalette::ColorGroup selection = field.hasFocus() ? QPalette::Active : QPalette::Inactive;
  const QRgb highlight = palette.color(selection, QPalette::Highlight).rgb();
  const QRgb highlighted = palette.color(selection, QPalette::HighlightedText).rgb();
  const QRgb text = palette.color(QPalette::Text).rgb();
  QList<bool> ink(shown.width(), false);
  for (int y = 0; y < shown.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* under = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      const int full = Distance(under[x] == highlight ? highlighted : text, under[x]);
      if (full > 0 && 4 * Distance(row[x], under[x]) >= full) ink[x] = true;
    }
  }
  return ink;
}

// How much of the status line is selected while it is drawn.
enum class Selected { None, All, AcrossTheTab };

void Select(qd::StatusField& field, Selected selected) {
  const int length = static_cast<int>(field.text().size());
  const int tab = static_cast<int>(field.text().indexOf(u'\t'));
  int from = length;
  int to = length;
  if (selected == Selected::All) from = 0;
  // From within the first angle to within the second: the highlight's edges
  // stand in the text, away from the gap.
  if (selected == Selected::AcrossTheTab) {
    from = std::max(0, tab - 3);
    to = std::min(length, tab + 4);
  }
  QTextCursor cursor = field.textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  field.setTextCursor(cursor);
}

// Where the two cells of a line with one TAB stand as the field draws the
// line: the last ink column of the text before the TAB and the first ink
// column after it, -1 where there is none.
struct CellsAtTab {
  int firstEnd = -1;
  int secondStart = -1;
  // The blank columns between them.
  int Gap() const { return firstEnd < 0 || secondStart < 0 ? -1 : secondStart - firstEnd - 1; }
};

CellsAtTab InkAtTab(qd::StatusField& field, const QString& line, Selected selected = Selected::None) {
  field.setText(line.left(line.indexOf(u'\t') + 1));
  Select(field, selected);
  const QList<bool> before = InkColumns(field);
  field.setText(line);
  Select(field, selected);
  const QList<bool> whole = InkColumns(field);
  CellsAtTab cells;
  cells.firstEnd = static_cast<int>(before.lastIndexOf(true));
  if (cells.firstEnd >= 0) cells.secondStart = static_cast<int>(whole.indexOf(true, cells.firstEnd + 1));
  return cells;
}

// The handler of messages while a tip is shown, and the one it passes on to.
QtMessageHandler passOn = nullptr;
void WithoutRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // The offscreen platform says so for every new tip's window.
  if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()")) return;
  passOn(type, context, message);
}

// The tooltip a pause of the mouse over the table's cell shows; empty for
// none. The tip of the probe before is dropped at once, as hiding it takes a
// while.
QString TipOver(QTableView& table, const QModelIndex& cell) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->inherits("QTipLabel")) delete widget;
  const QPoint at = table.visualRect(cell).center();
  QHelpEvent event(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
  passOn = qInstallMessageHandler(WithoutRaiseWarning);
  QApplication::sendEvent(table.viewport(), &event);
  qInstallMessageHandler(passOn);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The table's cell as it is drawn, but for its first and last column: in a
// right-to-left layout the cell's rectangle holds the grid line at its left.
QImage CellDrawn(QTableView& table, const QModelIndex& cell) {
  return table.viewport()
      ->grab(table.visualRect(cell).adjusted(1, 0, -1, 0))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle of an image that holds every pixel unlike the
// image's top left one: where a text on its ground puts ink.
QRect InkBox(const QImage& image) {
  const QRgb ground = image.pixel(0, 0);
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
  return box;
}

// The ink of a text, wherever it stands.
QImage Ink(const QImage& image) { return image.copy(InkBox(image)); }

// The ink of a text on a ground that may shade from top to bottom, as a
// header section's does: every pixel unlike the first of its row, set
// black on white.
QImage InkOnShading(const QImage& image) {
  QImage ink(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ink.setPixel(x, y, image.pixel(x, y) == image.pixel(0, y) ? qRgb(255, 255, 255) : image.pixel(x, y));
  return Ink(ink);
}

}  // namespace

class InfoTabTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::AppFixture>();
    w_ = &f_->Window();
  }

  void cleanup() {
    f_.reset();
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  // --- Log ---------------------------------------------------------------------

  void startOfRunHeaderIsTheOnlyStyledText() {
    // Text before the entry with a character outside the basic plane: the
    // header's positions must still land on the header.
    w_->AppendLogText("\xF0\x9D\x9B\x8C = 1/\xCE\xBB\n");
    Place(2);
    const QString dateBefore = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    w_->RecordStep(qd::LogEntryKind::StartOfRun);
    const QString dateAfter = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);

    const QString log = QString::fromStdString(w_->LogText());
    const QRegularExpression header(QStringLiteral("\n\n(%1Start of Run \\| (.+) at .+%1)\ncircle radius = 100\\.0\n")
                                        .arg(k32Blanks));
    const QRegularExpressionMatch match = header.match(log);
    QVERIFY2(match.hasMatch(), qPrintable(log));
    QVERIFY(match.captured(2) == dateBefore || match.captured(2) == dateAfter);

    const QList<Run> runs = Runs(*w_->TextArea1->document());
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[1].text, match.captured(1) + u'\n');  // the header with its trailing blanks
    QVERIFY(IsHeaderStyle(runs[1].format));
    QVERIFY(IsPlain(runs[0].format));
    QVERIFY(IsPlain(runs[2].format));
    QVERIFY(runs[2].text.startsWith(QStringLiteral("circle radius = ")));
    QVERIFY(runs[2].text.contains(QStringLiteral("Initial line lengths and angles:   ")));

    // An entry after it is plain again, however the document carries styles on.
    w_->RecordStep(qd::LogEntryKind::StartOfRun);
    const QList<Run> again = Runs(*w_->TextArea1->document());
    QCOMPARE(again.size(), 5);
    QVERIFY(IsHeaderStyle(again[3].format));
    QVERIFY(IsPlain(again[4].format));
  }

  void stepAndAnimationEntriesSetTheStatus() {
    Place(2);
    qd::ModelState& m = Model();
    m.gam = 0.5;
    ++m.nstep;
    qd::SimpleT(m, *w_);
    m.SimpleShear = true;
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString log = QString::fromStdString(w_->LogText());
    QVERIFY(log.startsWith(QStringLiteral("\n1.  Simple shear:   incremental psi = 26.6\u00B0;   cumulative psi = ")));
    QVERIFY(w_->TextField3->text().startsWith(QStringLiteral("Step      Angles of Lines of No Finite Elongation:  ")));
    for (const Run& run : Runs(*w_->TextArea1->document())) QVERIFY(IsPlain(run.format));

    w_->RecordStep(qd::LogEntryKind::Animation);
    QVERIFY(w_->TextField3->text().startsWith(QStringLiteral("     Angles of Lines of No Finite Elongation:  ")));
    QVERIFY(QString::fromStdString(w_->LogText()).contains(QStringLiteral("\nSimple shear animation:  ")));
  }

  void rotateAndRescaleWriteNothing() {
    Place(2);
    w_->AppendLogText("before\n");
    w_->TextField3->setText(QStringLiteral("status"));
    for (qd::LogEntryKind kind : {qd::LogEntryKind::RotateObjects, qd::LogEntryKind::RescaleObjects}) {
      w_->RecordStep(kind);
      QCOMPARE(w_->LogText(), std::string("before\n"));
      QCOMPARE(w_->TextField3->text(), QStringLiteral("status"));
    }
  }

  // --- Status field ------------------------------------------------------------

  // The two angles of the status line stand apart however wide the first
  // one is: between the first's last ink and the second's first ink lies at
  // least the width of two blanks of the field's own font. Qt's own tab
  // stops, 80 pixels apart, left "7.63" and "66.8" touching.
  void statusAnglesStandApart() {
    qd::StatusField& field = *w_->TextField3;
    const int twoBlanks = TwoBlanks(field);
    QVERIFY(twoBlanks >= 4);

    QList<QString> lines;
    for (const QString& prefix : {kStepLnfe, kAnimationLnfe}) {
      // First angles of every width, ending at many places between two stops.
      for (int hundredths = -8999; hundredths <= 8999; hundredths += 61) {
        const QString first = QString::fromStdString(qd::FormatMask(hundredths / 100.0, "-#0.0#"));
        lines.append(prefix + first + QStringLiteral("\t-12.34"));
      }
    }
    for (const QString& line : lines) {
      const int gap = InkAtTab(field, line).Gap();
      QVERIFY2(gap >= twoBlanks, qPrintable(QStringLiteral("%1 blank columns in \"%2\"").arg(gap).arg(line)));
      QCOMPARE(field.text(), line);  // the text is the log's line, TAB and all
    }

    // A step's own line, as the log writer sets it.
    Place(2);
    Model().gam = 0.5;
    ++Model().nstep;
    qd::SimpleT(Model(), *w_);
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString status = field.text();
    QVERIFY(status.startsWith(kStepLnfe));
    QCOMPARE(status.count(u'\t'), 1);
    QVERIFY(QString::fromStdString(w_->LogText()).contains(status.mid(5) + u'\n'));
    QVERIFY(InkAtTab(field, status).Gap() >= twoBlanks);
  }

  // Selecting draws the same layout with a highlight: with nothing, all or
  // a part of the line selected, with and without the focus, and in a
  // right-to-left layout, the angles stand apart and the second one stays
  // where it was.
  void statusAnglesStayPutWhenSelected_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("rightToLeft");
    for (const QString& prefix : {kStepLnfe, kAnimationLnfe}) {
      for (const auto& [first, second] : {std::pair{"7.63", "86.76"}, {"7.63", "66.8"}, {"-89.99", "0.0"},
                                           {"-89.99", "-0.01"}, {"0.0", "0.0"}, {"45.0", "-45.0"}, {"10.0", "-80.0"}}) {
        const QString line = prefix + QLatin1String(first) + u'\t' + QLatin1String(second);
        const QString name = (prefix == kStepLnfe ? QStringLiteral("step ") : QStringLiteral("animation ")) +
                             QLatin1String(first) + u'/' + QLatin1String(second);
        QTest::newRow(qPrintable(name)) << line << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" right to left"))) << line << true;
      }
    }
  }

  void statusAnglesStayPutWhenSelected() {
    QFETCH(QString, line);
    QFETCH(bool, rightToLeft);
    qd::StatusField& field = *w_->TextField3;
    field.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const int twoBlanks = TwoBlanks(field);
    const CellsAtTab unselected = InkAtTab(field, line);
    for (bool focused : {false, true}) {
      if (focused) QVERIFY(FocusStatusField());
      for (Selected selected : {Selected::None, Selected::All, Selected::AcrossTheTab}) {
        const CellsAtTab cells = InkAtTab(field, line, selected);
        const QString state = QStringLiteral("selection %1, focus %2").arg(static_cast<int>(selected)).arg(focused);
        QVERIFY2(cells.Gap() >= twoBlanks,
                 qPrintable(QStringLiteral("%1 blank columns, %2").arg(cells.Gap()).arg(state)));
        QVERIFY2(cells.secondStart == unselected.secondStart, qPrintable(state));
        QVERIFY2(cells.firstEnd == unselected.firstEnd, qPrintable(state));
      }
    }
  }

  // The mouse selects the characters it goes over, by the layout the field
  // draws, and the selection copies as the log's text; the line does not
  // move while the drag goes on.
  void statusDragSelectsWhatItCovers_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");
    // Places along the line: just before the first angle's ink, in the gap
    // just after it, just before the second angle's ink, past the line.
    enum { BeforeFirst, AfterFirst, BeforeSecond, PastTheEnd };
    QTest::newRow("second angle") << int{BeforeSecond} << int{PastTheEnd} << QStringLiteral("66.8");
    QTest::newRow("second angle, backwards") << int{PastTheEnd} << int{BeforeSecond} << QStringLiteral("66.8");
    QTest::newRow("first angle and TAB") << int{BeforeFirst} << int{BeforeSecond} << QStringLiteral("7.63\t");
    QTest::newRow("TAB alone") << int{AfterFirst} << int{BeforeSecond} << QStringLiteral("\t");
    QTest::newRow("TAB and second angle") << int{AfterFirst} << int{PastTheEnd} << QStringLiteral("\t66.8");
    QTest::newRow("both angles, backwards") << int{PastTheEnd} << int{BeforeFirst} << QStringLiteral("7.63\t66.8");
  }

  void statusDragSelectsWhatItCovers() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);
    QVERIFY(ActivateWindow());
    qd::StatusField& field = *w_->TextField3;
    const QString line = kStepLnfe + QStringLiteral("7.63\t66.8");
    field.setText(kStepLnfe);
    const int prefixEnd = static_cast<int>(InkColumns(field).lastIndexOf(true));
    const CellsAtTab cells = InkAtTab(field, line);
    const QList<bool> whole = InkColumns(field);
    const int places[] = {static_cast<int>(whole.indexOf(true, prefixEnd + 1)) - 1, cells.firstEnd + 2,
                          cells.secondStart - 1, static_cast<int>(whole.lastIndexOf(true)) + 12};
    QVERIFY(places[0] > prefixEnd && places[3] < field.width() - 8);
    QWidget* view = field.viewport();
    const auto at = [&](int place) { return view->mapFrom(&field, QPoint(places[place], field.height() / 2)); };

    QTest::mousePress(view, Qt::LeftButton, {}, at(from));
    QTest::mouseMove(view, at(to));
    // Mid-drag, the highlight over part of the line: nothing has moved.
    const CellsAtTab dragging{cells.firstEnd, static_cast<int>(InkColumns(field).indexOf(true, cells.firstEnd + 1))};
    QCOMPARE(dragging.secondStart, cells.secondStart);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(to));
    QCOMPARE(field.textCursor().selectedText(), selected);
    QCOMPARE(field.text(), line);

    QVERIFY(field.hasFocus());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());  // not the plot
  }

  // A double-click selects the digits under the mouse, as in a line edit,
  // and the line stays where it was.
  void statusDoubleClickSelectsTheDigitsUnderTheMouse() {
    QVERIFY(ActivateWindow());
    qd::StatusField& field = *w_->TextField3;
    const QString line = kStepLnfe + QStringLiteral("7.63\t86.76");
    const CellsAtTab cells = InkAtTab(field, line);
    QWidget* view = field.viewport();
    QTest::mouseDClick(view, Qt::LeftButton, {}, view->mapFrom(&field, QPoint(cells.secondStart + 1, 10)));
    QCOMPARE(field.textCursor().selectedText(), QStringLiteral("86"));
    const QList<bool> ink = InkColumns(field);
    QCOMPARE(ink.indexOf(true, cells.firstEnd + 1), cells.secondStart);
  }

  // The keys select as in a line edit, and Ctrl+C copies the selection
  // rather than the plot, TAB and all. Nothing typed changes the line.
  void statusKeysSelectAndCopy() {
    Place(2);  // a plot to copy, were the keys not the field's
    qd::StatusField& field = *w_->TextField3;
    const QString line = kStepLnfe + QStringLiteral("7.63\t86.76");
    field.setText(line);
    QVERIFY(FocusStatusField());
    const auto copied = [&field] {
      QGuiApplication::clipboard()->setText(QStringLiteral("old"));
      QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
      const QClipboard& clipboard = *QGuiApplication::clipboard();
      return clipboard.mimeData()->hasImage() ? QStringLiteral("the plot") : clipboard.text();
    };

    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field.textCursor().selectedText(), line);
    QCOMPARE(copied(), line);

    QTest::keyClick(&field, Qt::Key_End);
    QVERIFY(!field.textCursor().hasSelection());
    for (int i = 0; i < 5; ++i) QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(copied(), QStringLiteral("86.76"));
    QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(copied(), QStringLiteral("\t86.76"));
    QTest::keyClick(&field, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(copied(), line);
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Right);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(copied(), QStringLiteral("tep"));

    QTest::keyClicks(&field, QStringLiteral("12"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClick(&field, Qt::Key_Tab);  // on to the next field
    QCOMPARE(field.text(), line);
    QCOMPARE(field.toPlainText(), line);
    QVERIFY(!field.hasFocus());
    QVERIFY(!field.textCursor().hasSelection());  // let go, as a line edit does
  }

  // The field is the program's output: read-only, plain text, and its menu
  // offers to copy and to select, nothing that edits.
  void statusFieldIsReadOnlyPlainText() {
    qd::StatusField& field = *w_->TextField3;
    QCOMPARE(field.objectName(), QStringLiteral("TextField3"));
    QVERIFY(field.isReadOnly());
    const QString markup = QStringLiteral("<b>7.63</b>\t&amp;66.8");
    field.setText(markup);
    QCOMPARE(field.text(), markup);
    QCOMPARE(field.toPlainText(), markup);
    field.clear();
    QVERIFY(field.text().isEmpty());
    // Set through the text view's own functions, the line is the same.
    field.QPlainTextEdit::setPlainText(QStringLiteral("7.63\t66.8"));
    QCOMPARE(field.text(), QStringLiteral("7.63\t66.8"));
    field.QPlainTextEdit::clear();
    QVERIFY(field.text().isEmpty());

    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) entries.append(action->objectName());
    entries.sort();
    QCOMPARE(entries, (QStringList{QStringLiteral("edit-copy"), QStringLiteral("select-all")}));
  }

  // The log writer sets the line with every entry, often to the one shown:
  // that keeps the selection and paints nothing; a new line paints.
  void statusFieldSetToItsOwnLineChangesNothing() {
    qd::StatusField& field = *w_->TextField3;
    const QString line = QStringLiteral("7.63\t86.76");
    field.setText(line);
    Select(field, Selected::AcrossTheTab);
    const QString selected = field.textCursor().selectedText();
    QVERIFY(!selected.isEmpty());
    qd::test::PaintCounter paints(field.viewport());
    qd::test::Settle();
    paints.count = 0;

    field.setText(line);
    qd::test::Settle();
    QCOMPARE(paints.count, 0);
    QCOMPARE(field.textCursor().selectedText(), selected);

    field.setText(QStringLiteral("7.64\t86.76"));
    qd::test::Settle();
    QVERIFY(paints.count > 0);
    QVERIFY(!field.textCursor().hasSelection());
  }

  // Each new line is laid out once, for itself: the line it replaces is not
  // laid out again on the way, whether the new line keeps the old one's tab
  // stops or needs its own, and the field then paints and keeps the line
  // without a further layout.
  void statusFieldLaysOutOnlyTheNewLine() {
    qd::StatusField& field = *w_->TextField3;
    QVERIFY(field.isVisible());
    LayoutListener listener;
    listener.document = field.document();
    const QStringList& laidOut = listener.laidOut;
    const QString lines[] = {kStepLnfe + QStringLiteral("7.63\t86.76"), kStepLnfe + QStringLiteral("7.64\t86.76"),
                             kStepLnfe + QStringLiteral("-89.99\t0.0"), QStringLiteral("7.63\t66.8"), QString(),
                             kAnimationLnfe + QStringLiteral("45.0\t-45.0")};
    QString old = field.text();
    for (const QString& line : lines) {
      listener.laidOut.clear();
      g_layoutListener = &listener;
      field.setText(line);
      qd::test::Settle();
      g_layoutListener = nullptr;
      QCOMPARE(field.toPlainText(), line);
      const QString seen = line + QStringLiteral(" <- ") + laidOut.join(QStringLiteral(" | "));
      // (An empty line is the empty document's, laid out as the old line goes.)
      if (!line.isEmpty()) QVERIFY2(laidOut.count(line) == 1, qPrintable(seen));
      if (!old.isEmpty()) QVERIFY2(!laidOut.contains(old), qPrintable(seen));
      old = line;
    }
  }

  // The field looks like the line edits beside it: the same font, height and
  // panel, its text on the same baseline, and no scroll bars.
  void statusFieldLooksLikeTheFieldsBesideIt() {
    qd::StatusField& field = *w_->TextField3;
    QLineEdit& beside = *w_->TextField1;
    QCOMPARE(field.font(), beside.font());
    QCOMPARE(field.height(), beside.height());
    QCOMPARE(field.sizeHint().height(), beside.sizeHint().height());
    QCOMPARE(field.minimumSizeHint().height(), beside.minimumSizeHint().height());

    // A read-only line edit in the field's place, without and with the focus.
    QVERIFY(ActivateWindow());
    QLineEdit plain(field.parentWidget());
    plain.setGeometry(field.geometry());
    plain.setReadOnly(true);
    plain.show();
    field.clear();
    QCOMPARE(Drawn(field), Drawn(plain));
    plain.setFocus();
    QVERIFY(plain.hasFocus());
    const QImage focusedPlain = Drawn(plain);
    QVERIFY(FocusStatusField());
    QCOMPARE(Drawn(field), focusedPlain);

    // A line without a TAB: the same rows of ink, from the same column.
    const QString hint = QStringLiteral("Drag out a square on the plot to place the objects.");
    field.setText(hint);
    plain.setText(hint);
    const auto inkRows = [](QWidget& widget) {
      const QImage image = Drawn(widget);
      const QRgb ground = widget.palette().color(QPalette::Base).rgb();
      QList<bool> rows(image.height(), false);
      for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
          if (Distance(image.pixel(x, y), ground) > 120) rows[y] = true;
      return rows;
    };
    QCOMPARE(inkRows(field), inkRows(plain));
    QVERIFY(qAbs(InkColumns(field).indexOf(true) - InkColumns(plain).indexOf(true)) <= 1);
  }

  // A field too narrow for its line shows the line's end, as a line edit
  // does, with the angles apart as in a wide field and no scroll bar.
  void narrowStatusFieldShowsTheEnd() {
    qd::StatusField& field = *w_->TextField3;
    const QString line = kStepLnfe + QStringLiteral("7.63\t66.8");
    field.setText(line);
    const QList<bool> wide = InkColumns(field);
    field.resize(180, field.height());
    const QList<bool> resized = InkColumns(field);
    field.setText(line);
    const QList<bool> narrow = InkColumns(field);
    QCOMPARE(resized, narrow);
    const qsizetype wideEnd = wide.lastIndexOf(true);
    const qsizetype narrowEnd = narrow.lastIndexOf(true);
    QVERIFY(narrowEnd > 150);
    // The last 120 columns up to the end of the ink match.
    for (qsizetype k = 0; k < 120; ++k) QCOMPARE(narrow[narrowEnd - k], wide[wideEnd - k]);
    // Selected all, the view stays at the end.
    Select(field, Selected::All);
    QCOMPARE(InkColumns(field).lastIndexOf(true), narrowEnd);
    for (const QScrollBar* bar : field.findChildren<QScrollBar*>()) QVERIFY(!bar->isVisible());
    QCOMPARE(field.verticalScrollBar()->maximum(), 0);
  }

  // Each new line in a narrow field shows as the field shows that line after
  // a resize: a long one scrolled to its end, one that fits from its start;
  // whatever line the field showed before, in either layout, and when the
  // line came while another tab was showing.
  void narrowStatusFieldShowsEachNewLine_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("behindMohrTab");
    const QString longLine = kStepLnfe + QStringLiteral("7.63\t66.8");
    const QString longer = kStepLnfe + QStringLiteral("-89.99\t-12.34");
    const QString fits = QStringLiteral("7.63\t66.8");
    for (const bool behind : {false, true}) {
      for (const bool rightToLeft : {false, true}) {
        const QString how = QString(rightToLeft ? QStringLiteral(", right to left") : QString()) +
                            (behind ? QStringLiteral(", behind the Mohr tab") : QString());
        QTest::newRow(qPrintable(QStringLiteral("long after empty") + how))
            << QString() << longLine << rightToLeft << behind;
        QTest::newRow(qPrintable(QStringLiteral("long after one that fits") + how))
            << fits << longLine << rightToLeft << behind;
        QTest::newRow(qPrintable(QStringLiteral("long after longer") + how))
            << longer << longLine << rightToLeft << behind;
        QTest::newRow(qPrintable(QStringLiteral("longer after long") + how))
            << longLine << longer << rightToLeft << behind;
        QTest::newRow(qPrintable(QStringLiteral("one that fits after long") + how))
            << longLine << fits << rightToLeft << behind;
      }
    }
  }

  void narrowStatusFieldShowsEachNewLine() {
    QFETCH(QString, before);
    QFETCH(QString, line);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, behindMohrTab);
    // The tabs show and hide their pages only in a window on the screen.
    if (behindMohrTab) {
      w_->show();
      QVERIFY(QTest::qWaitForWindowExposed(w_));
    }
    qd::StatusField& field = *w_->TextField3;
    field.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const int wideWidth = field.width();
    field.setText(line);
    // Drawn once first, the hidden window places its pages, and so the
    // field, before the field is narrowed, rather than after.
    field.grab();
    field.resize(180, field.height());
    const QList<bool> resized = InkColumns(field);
    QCOMPARE(resized.size(), 180);
    const bool isLong = line.startsWith(kStepLnfe);
    QVERIFY(isLong ? resized.lastIndexOf(true) > 150 : resized.lastIndexOf(true) < 150);

    field.resize(wideWidth, field.height());
    field.setText(before);
    field.resize(180, field.height());
    if (behindMohrTab) w_->TabPanel1->setCurrentIndex(1);
    field.setText(line);
    if (behindMohrTab) {
      QVERIFY(!field.isVisible());
      w_->TabPanel1->setCurrentIndex(0);
      QVERIFY(field.isVisible());
    }
    QCOMPARE(InkColumns(field), resized);
    QCOMPARE(field.text(), line);
    QCOMPARE(field.verticalScrollBar()->maximum(), 0);
  }

  // --- Table ---------------------------------------------------------------------

  void tableIsRebuiltWhenOutOfStep() {
    Place(1);
    qd::ModelState& m = Model();
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    // Whoever reset the counter left a row behind: the next step rebuilds.
    w_->ShowTableRows(1, 2);
    m.gam = 0.2;
    ++m.nstep;
    qd::SimpleT(m, *w_);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 2);
    QCOMPARE(w_->Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(w_->Listbox1->model()->index(1, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(w_->Listbox1->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF6, 0xF6, 0xF6));

    // In step: one row more per step, for the chosen line.
    w_->SelectChooserRow(3);  // "Line 1"
    ++m.nstep;
    qd::SimpleT(m, *w_);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 3);
    QCOMPARE(w_->Listbox1->model()->index(2, 2).data().toString(), QString::fromStdString(qd::TableCells(2, m.allLines(4, 2))[2]));
  }

  // A number the column cuts with "…" shows whole in the cell's tooltip,
  // in either layout; a number shown whole has none. The tip is there just
  // where the cell as drawn differs from the same cell drawn uncut, across
  // the widths where the column starts to cut. A dash gives its reason at
  // any width.
  void tableTipShowsWhatTheColumnCuts_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
  }

  void tableTipShowsWhatTheColumnCuts() {
    QFETCH(bool, rightToLeft);
    QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QTableView& view = ShowTable({19461537335.0, -30, -2922918.0712345, qd::kUnmeasured});
    QHeaderView& header = *view.horizontalHeader();
    const QAbstractItemModel& table = *view.model();

    for (int column : {1, 2, 3}) {
      const QModelIndex cell = table.index(0, column);
      const QString text = cell.data().toString();
      header.setSectionResizeMode(column, QHeaderView::Fixed);
      const int advance = qRound(QFontMetricsF(view.font()).horizontalAdvance(text));
      int cut = 0;
      int whole = 0;
      for (int width = advance - 4; width <= advance + 16; ++width) {
        header.resizeSection(column, width);
        view.setTextElideMode(Qt::ElideNone);
        const QImage uncut = CellDrawn(view, cell);
        view.setTextElideMode(Qt::ElideRight);
        const bool wasCut = CellDrawn(view, cell) != uncut;
        (wasCut ? cut : whole) += 1;
        QCOMPARE(TipOver(view, cell), wasCut ? text : QString());
      }
      // The widths tried reach from cut to whole.
      QVERIFY2(cut > 0 && whole > 0, qPrintable(text));
    }

    const QModelIndex dash = table.index(0, 4);
    const QString reason = dash.data(Qt::ToolTipRole).toString();
    QVERIFY(reason.startsWith(QStringLiteral("Cannot be measured")));
    header.setSectionResizeMode(4, QHeaderView::Fixed);
    for (int width : {4, 200}) {
      header.resizeSection(4, width);
      QCOMPARE(TipOver(view, dash), reason);
    }
  }

  // In a right-to-left layout (-reverse), -30.0 showed as "30.0-" and .12671
  // as "12671.". Every cell draws the same ink as in a left-to-right layout,
  // whole or cut, on the side the layout puts it; so does a tooltip.
  void tableNumbersReadLeftToRightInEveryLayout() {
    QTableView& view = ShowTable({19461537335.0, -30, 0.12671, -2922918.0712345});
    const QAbstractItemModel& table = *view.model();
    QCOMPARE(table.index(0, 2).data().toString(), QStringLiteral("-30.0"));
    QCOMPARE(table.index(0, 3).data().toString(), QStringLiteral(".12671"));
    // The finite extension cut to half its width.
    const QModelIndex cut = table.index(0, 4);
    const QString whole = cut.data().toString();
    QVERIFY(whole.startsWith(QStringLiteral("-2922918.071")));
    QHeaderView& header = *view.horizontalHeader();
    header.setSectionResizeMode(4, QHeaderView::Fixed);
    header.resizeSection(4, qRound(QFontMetricsF(view.font()).horizontalAdvance(whole) / 2));
    QCOMPARE(TipOver(view, cut), whole);

    const auto drawn = [&] {
      QList<QImage> cells;
      for (int column = 1; column <= 4; ++column) cells.append(CellDrawn(view, table.index(0, column)));
      return cells;
    };
    const auto tipInk = [&] {
      TipOver(view, cut);
      for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QTipLabel")) return Ink(widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
      return QImage();
    };
    const QList<QImage> leftToRight = drawn();
    const QImage leftToRightTip = tipInk();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(view.layoutDirection(), Qt::RightToLeft);
    const QList<QImage> rightToLeft = drawn();
    const QImage rightToLeftTip = tipInk();

    for (qsizetype i = 0; i < leftToRight.size(); ++i)
      QVERIFY2(Ink(rightToLeft[i]) == Ink(leftToRight[i]), qPrintable(QStringLiteral("column %1").arg(i + 1)));
    QVERIFY(!leftToRightTip.isNull());
    QVERIFY(rightToLeftTip == leftToRightTip);
    // -30.0 starts near the cell's left edge in one layout and ends as near
    // its right edge in the other.
    const QRect ltr = InkBox(leftToRight[1]);
    const QRect rtl = InkBox(rightToLeft[1]);
    QVERIFY(ltr.left() < leftToRight[1].width() / 4);
    QVERIFY(rightToLeft[1].width() - 1 - rtl.right() < rightToLeft[1].width() / 4);
  }

  // The captions too: "Finite Ext." showed as ".Finite Ext" in a
  // right-to-left layout. Each caption draws the same ink in both layouts.
  void tableCaptionsReadLeftToRightInEveryLayout() {
    QTableView& view = ShowTable({19461537335.0, -30, 0.12671, -2922918.0712345});
    QHeaderView& header = *view.horizontalHeader();
    QFont font = header.font();
    font.setHintingPreference(QFont::PreferFullHinting);
    header.setFont(font);
    const auto captions = [&] {
      QList<QImage> inks;
      for (int column = 0; column < header.count(); ++column) {
        // Inside the section's frame, whose lines change sides.
        const QRect section(header.sectionViewportPosition(column), 0, header.sectionSize(column), header.height());
        inks.append(InkOnShading(
            header.viewport()->grab(section.adjusted(3, 2, -3, -2)).toImage().convertToFormat(QImage::Format_RGB32)));
      }
      return inks;
    };
    const QList<QImage> leftToRight = captions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(header.layoutDirection(), Qt::RightToLeft);
    const QList<QImage> rightToLeft = captions();
    for (qsizetype i = 0; i < leftToRight.size(); ++i) {
      const QString caption = view.model()->headerData(int(i), Qt::Horizontal).toString();
      QVERIFY2(!leftToRight[i].isNull(), qPrintable(caption));
      QVERIFY2(rightToLeft[i] == leftToRight[i], qPrintable(caption));
    }
  }

  void refillWhilePlacingReadsMissingRecordsAsZeros() {
    Place(0);  // the history holds the three bisectors only
    qd::ModelState& m = Model();
    m.nlines = 4;
    m.lines = true;
    m.draggingObjects = true;
    w_->SetChooserRows(qd::ChooserEntries(m.nlines));
    w_->SelectChooserRow(6);  // "Line 4": no record yet
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    const qd::TableRowCells zeros = qd::TableCells(0, qd::LineData{});
    for (int c = 0; c < 5; ++c)
      QCOMPARE(w_->Listbox1->model()->index(0, c).data().toString(), QString::fromStdString(zeros[static_cast<std::size_t>(c)]));

    // The user's choice refills too; none chosen is harmless.
    w_->PopupMenu1->setCurrentIndex(5);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    w_->PopupMenu1->setCurrentIndex(-1);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    QCOMPARE(w_->Listbox1->model()->index(0, 1).data().toString(), QString::fromStdString(zeros[1]));
  }

  void collapsedLineShowsTheMarkWithItsReason() {
    Place(0);
    qd::ModelState& m = Model();
    // The vertical bisector shrinks five times a step until its ends meet.
    for (int i = 0; i < 25; ++i) {
      m.ex = 4;
      m.ey = -0.8;
      ++m.nstep;
      qd::PureT(m, *w_);
    }
    w_->SelectChooserRow(2);  // "Triangle bisector 3"
    QAbstractItemModel* table = w_->Listbox1->model();
    QCOMPARE(table->rowCount(), 26);
    const QString mark = QString::fromUtf8(qd::kUnmeasuredMark.data(), static_cast<int>(qd::kUnmeasuredMark.size()));
    const QModelIndex lost = table->index(25, 2);
    QCOMPARE(lost.data().toString(), mark);
    // Each column says its own reason: an angle is compared with no other
    // step, an extension names the one it is compared with.
    const QString angleTip = lost.data(Qt::ToolTipRole).toString();
    QVERIFY(angleTip.startsWith(QStringLiteral("Cannot be measured")));
    QVERIFY2(!angleTip.contains(QStringLiteral("compare")), qPrintable(angleTip));
    QCOMPARE(table->index(25, 3).data().toString(), mark);
    QVERIFY(table->index(25, 3).data(Qt::ToolTipRole).toString().contains(QStringLiteral("the step before")));
    // A value that is measured has no tip.
    QCOMPARE(table->index(1, 2).data().toString(), QStringLiteral("90.0"));
    QVERIFY(table->index(1, 2).data(Qt::ToolTipRole).isNull());
  }

 private:
  qd::ModelState& Model() { return f_->Model(); }

  // The window active, so that the keyboard focus and the keys reach it.
  bool ActivateWindow() {
    w_->activateWindow();
    return QTest::qWaitForWindowActive(w_);
  }

  bool FocusStatusField() {
    if (!ActivateWindow()) return false;
    w_->TextField3->setFocus();
    return w_->TextField3->hasFocus();
  }

  // The Info tab showing the table of bisector 1 with `record` as its step
  // 0, no cell selected.
  QTableView& ShowTable(const qd::LineData& record) {
    Place(0);
    Model().allLines(1, 0) = record;
    // Glyphs on whole pixels, so that a text draws the same pixels wherever
    // it stands.
    QFont font = w_->Listbox1->font();
    font.setHintingPreference(QFont::PreferFullHinting);
    w_->Listbox1->setFont(font);
    w_->ShowTableRows(1, 1);
    w_->TabPanel1->setCurrentIndex(2);
    w_->Listbox1->clearSelection();
    w_->Listbox1->setCurrentIndex(QModelIndex());
    return *w_->Listbox1;
  }

  // Objects placed as a drag on the plot canvas places them, with step 0
  // recorded in the table but no log entry (the tests write those).
  void Place(int nlines) {
    qd::ModelState& m = Model();
    m.box = m.circle = m.triangle = true;
    m.lines = nlines > 0;
    m.nlines = nlines;
    for (int i = 1; i <= nlines; ++i) m.Langle[static_cast<std::size_t>(i)] = 20.0 * i;
    m.nstep = 0;
    w_->SetChooserRows(qd::ChooserEntries(m.nlines));
    w_->SelectChooserRow(0);
    w_->ClearTable();
    m.draggingObjects = true;
    qd::PlaceObjectsDrag(m, 400, 200, 600, 400);
    m.draggingObjects = false;
    m.InitBoxCoords = m.BoxCoords;
    qd::AddtoAllLines(m, *w_);
  }

  std::unique_ptr<qd::test::AppFixture> f_;
  qd::Window1* w_ = nullptr;
};

QD_APP_TEST_MAIN(InfoTabTest)
#include "info_tab_test.moc"
