// The main window: its controls with their design values and places, the
// anchors on resizing, sizing around the plot canvas, and the observer side
// (table, chooser, log, marks).

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/mouse.h"

using qd::MenuMark;

namespace {

// Designed rectangles in the window's content; controls on the tabs are laid
// out on the tab page, which starts at (21, 50) of the content.
QRect OnPage(int left, int top, int width, int height) { return QRect(left - 21, top - 50, width, height); }

}  // namespace

// Each private slot runs as one Qt Test case. init and cleanup wrap every case, so each test
// starts with a newly built app and main window and leaves nothing behind.
class Window1Test : public QObject {
  Q_OBJECT

 private slots:
  // Builds a fresh fixture and caches a raw pointer to its window. w_ points into f_, so it is
  // only valid between this call and cleanup.
  void init() {
    f_ = std::make_unique<qd::test::AppFixture>();
    w_ = &f_->Window();
  }

  // Destroying the fixture tears down the app and its window, which leaves w_ dangling until the
  // next init.
  void cleanup() { f_.reset(); }

  // Every designed control must be findable by object name, and the typed lookups must return the
  // same objects as the public members.
  void controlsByName() {
    const char* const names[] = {"TabPanel1", "TextField1", "TextField2", "Canvas1",   "TextArea1",
                                 "TextField3", "Listbox1",  "PopupMenu1", "Label1",    "MohrCanvas",
                                 "TextField5", "TextField4", "Timer1"};
    // The name is passed as the failure message, so a failing run reports which control is absent.
    for (const char* name : names) QVERIFY2(w_->findChild<QObject*>(QString::fromLatin1(name)), name);
    QCOMPARE(w_->objectName(), QStringLiteral("Window1"));
    QCOMPARE(w_->findChild<QTabWidget*>(QStringLiteral("TabPanel1")), w_->TabPanel1);
    QCOMPARE(w_->findChild<qd::Canvas*>(QStringLiteral("Canvas1")), w_->Canvas1);
    QCOMPARE(w_->findChild<QTimer*>(QStringLiteral("Timer1")), w_->Timer1);
    // The canvases sit in scroll areas on their tabs.
    QVERIFY(w_->TabPanel1->widget(0)->isAncestorOf(w_->Canvas1));
    // The canvases sit inside scroll areas, so only ancestry is checked for them. Listbox1 must be
    // a direct child of the Info page.
    QVERIFY(w_->TabPanel1->widget(1)->isAncestorOf(w_->MohrCanvas));
    QVERIFY(w_->Listbox1->parentWidget() == w_->TabPanel1->widget(2));
  }

  void designValues() {
    QCOMPARE(w_->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(w_->TabPanel1->count(), 3);
    QCOMPARE(w_->TabPanel1->tabText(0), QStringLiteral("Plot"));
    QCOMPARE(w_->TabPanel1->tabText(1), QStringLiteral("Mohrs Circle"));
    QCOMPARE(w_->TabPanel1->tabText(2), QStringLiteral("Info"));
    QCOMPARE(w_->TabPanel1->currentIndex(), 0);
    QVERIFY(!w_->Timer1->isActive());
    QCOMPARE(w_->Timer1->interval(), 100);
    QCOMPARE(w_->Listbox1->model()->columnCount(), 5);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 0);
    const char* const headers[] = {"Step", "Length", "Angle", "Incr. Ext.", "Finite Ext."};
    for (int c = 0; c < 5; ++c)
      QCOMPARE(w_->Listbox1->model()->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(headers[c]));
    QCOMPARE(w_->Listbox1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w_->PopupMenu1->count(), 3);
    QCOMPARE(w_->PopupMenu1->itemText(0), QStringLiteral("Triangular bisector 1"));
    QCOMPARE(w_->PopupMenu1->itemText(2), QStringLiteral("Triangular bisector 3"));
    QCOMPARE(w_->PopupMenu1->currentIndex(), 0);
    QCOMPARE(w_->Label1->text(), QStringLiteral("Line to display:"));
    QVERIFY(!w_->TextArea1->isReadOnly());  // students annotate their runs
    QVERIFY(w_->TextArea1->toPlainText().isEmpty());
    // The Mohr drawing state starts unscaled and unshifted: scale 1, both offsets 0 and a zero
    // centre.
    QCOMPARE(w_->lastMohr.scaleFactor, 1.0);
    QCOMPARE(w_->lastMohr.xOffset, 0.0);
    QCOMPARE(w_->lastMohr.yOffset, 0.0);
    QCOMPARE(w_->lastMohr.MohrCenter, (std::array<double, 3>{0, 0, 0}));
    QCOMPARE(w_->Canvas1->focusPolicy(), Qt::NoFocus);
    // These limits are the ones canvasSizeKeepsTheWindowWithinItsLimits relies on when the canvas
    // is asked to shrink past them.
    QCOMPARE(w_->minimumSize(), QSize(64, 64));
    QCOMPARE(w_->maximumSize(), QSize(32000, 32000));
  }

  // Each row gives a control's design rectangle in content coordinates, converted to tab-page
  // coordinates. For example, TextField1 at (21, 703) becomes (0, 653), and both canvases at (21,
  // 50) become (0, 0). Controls on different tabs share places: TextField4 with TextField1,
  // TextField5 with TextField2, and MohrCanvas with Canvas1.
  void designedPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::newRow("TextField1") << "TextField1" << OnPage(21, 703, 239, 22);
    QTest::newRow("TextField2") << "TextField2" << OnPage(266, 703, 292, 22);
    QTest::newRow("Canvas1") << "Canvas1" << OnPage(21, 50, 1247, 650);
    QTest::newRow("TextArea1") << "TextArea1" << OnPage(21, 52, 683, 673);
    QTest::newRow("TextField3") << "TextField3" << OnPage(564, 703, 704, 22);
    QTest::newRow("Listbox1") << "Listbox1" << OnPage(724, 94, 544, 631);
    QTest::newRow("PopupMenu1") << "PopupMenu1" << OnPage(836, 52, 179, 20);
    QTest::newRow("MohrCanvas") << "MohrCanvas" << OnPage(21, 50, 1247, 650);
    QTest::newRow("TextField5") << "TextField5" << OnPage(266, 703, 292, 22);
    QTest::newRow("TextField4") << "TextField4" << OnPage(21, 703, 239, 22);
  }

  // Runs once per data row and compares the live geometry with the converted design rectangle.
  void designedPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QCOMPARE(w_->findChild<QWidget*>(name)->geometry(), design);
  }

  // The label's right edge and top are pinned to the design. Its width may exceed 100 to fit its
  // text, so any growth extends leftward.
  void labelMayGrowToTheLeftOnly() {
    const QRect label = w_->Label1->geometry();
    const QRect design = OnPage(724, 53, 100, 20);
    QCOMPARE(label.right(), design.right());
    QCOMPARE(label.top(), design.top());
    QVERIFY(label.width() >= 100);
    QVERIFY(label.width() >= w_->Label1->sizeHint().width());
  }

  // Records every control's geometry, grows the window by 100 in each direction, then checks that
  // each control moved or stretched by exactly 0 or 100 per edge.
  void anchorsOnResizing() {
    auto rect = [this](const char* name) { return w_->findChild<QWidget*>(QString::fromLatin1(name))->geometry(); };
    const char* const names[] = {"TabPanel1", "Canvas1", "MohrCanvas", "TextArea1", "TextField1", "TextField2",
                                 "TextField3", "TextField4", "TextField5", "Listbox1", "PopupMenu1", "Label1"};
    std::map<std::string, QRect> before;
    for (const char* n : names) before[n] = rect(n);
    w_->resize(w_->size() + QSize(100, 100));

    // The four deltas are the expected changes in x, y, width and height from the recorded
    // geometry.
    auto expect = [&](const char* n, int dx, int dy, int dw, int dh) {
      const QRect b = before[n];
      QCOMPARE(rect(n), QRect(b.x() + dx, b.y() + dy, b.width() + dw, b.height() + dh));
    };
    // Canvases, the tab panel and the text area stretch both ways. The bottom fields move down,
    // TextField3 also widens, and the list plus the chooser row move right.
    for (const char* n : {"TabPanel1", "Canvas1", "MohrCanvas", "TextArea1"}) expect(n, 0, 0, 100, 100);
    for (const char* n : {"TextField1", "TextField2", "TextField4", "TextField5"}) expect(n, 0, 100, 0, 0);
    expect("TextField3", 0, 100, 100, 0);
    expect("Listbox1", 100, 0, 0, 100);
    expect("PopupMenu1", 100, 0, 0, 0);
    expect("Label1", 100, 0, 0, 0);
  }

  // Restoring is done while the Info tab is current, so neither canvas is on the visible page.
  // Both canvases and PlotCanvasSize must still take the requested size.
  void canvasSizeRestoredWhicheverTabIsShown() {
    w_->TabPanel1->setCurrentIndex(2);
    w_->RestorePlotCanvasSize(800, 500);
    QCOMPARE(w_->Canvas1->size(), QSize(800, 500));
    QCOMPARE(w_->PlotCanvasSize().width, 800);
    QCOMPARE(w_->PlotCanvasSize().height, 500);
    QCOMPARE(w_->MohrCanvas->size(), QSize(800, 500));
    w_->RestorePlotCanvasSize(1247, 650);
    QCOMPARE(w_->Canvas1->size(), QSize(1247, 650));
  }

  // Asking for a zero canvas would make the window only as wide as its surroundings, which is
  // below the 64 minimum. The window is clamped to 64, and the canvas gets what remains: were the
  // surroundings 20 wide, the canvas would be 44.
  void canvasSizeKeepsTheWindowWithinItsLimits() {
    // What the window needs around the canvas is far less than 64 wide.
    const QSize around = w_->size() - w_->Canvas1->size();
    QVERIFY(around.width() < 64);
    w_->RestorePlotCanvasSize(0, 0);
    QCOMPARE(w_->width(), 64);
    QCOMPARE(w_->height(), std::max(64, around.height()));
    QCOMPARE(w_->Canvas1->width(), 64 - around.width());
    // Negative requests clamp the window to 64 by 64, and the canvas height clamps at zero rather
    // than going negative.
    w_->RestorePlotCanvasSize(-500, -500);
    QCOMPARE(w_->size(), QSize(64, 64));
    QCOMPARE(w_->Canvas1->size(), QSize(64 - around.width(), 0));
  }

  // Sized by the user, the window shows more or less of the canvas; the
  // canvas fills what it shows but becomes no smaller than the canvas the
  // objects were placed on, and scrolls where the window shows less.
  void canvasFollowsTheWindowDownToTheSizeItsObjectsWerePlacedOn() {
    // The test expects the scroll area two parents above the canvas. If that nesting changes, the
    // QVERIFY below fails first.
    auto* area = qobject_cast<QScrollArea*>(w_->Canvas1->parentWidget()->parentWidget());
    QVERIFY(area);
    // The scroll bars update only after pending events run, so events are processed before each
    // reading.
    const auto bars = [area] {
      QCoreApplication::processEvents();  // the scroll bars follow at the next pass
      return std::pair{area->horizontalScrollBar()->isVisible(), area->verticalScrollBar()->isVisible()};
    };
    const QSize design(1247, 650);
    // The plot canvas, the Mohr canvas and the reported plot size must always agree.
    const auto expectCanvas = [this](QSize size) {
      QCOMPARE(w_->Canvas1->size(), size);
      QCOMPARE(w_->MohrCanvas->size(), size);
      QCOMPARE(w_->PlotCanvasSize().width, size.width());
      QCOMPARE(w_->PlotCanvasSize().height, size.height());
    };

    // Nothing placed yet: the canvas follows the window both ways.
    w_->resize(w_->size() - QSize(100, 80));
    expectCanvas(design - QSize(100, 80));
    QCOMPARE(bars(), std::pair(false, false));
    w_->resize(w_->size() + QSize(100, 80));
    expectCanvas(design);

    // A press, drag and release with box and circle on moves the objects. The release clears
    // draggingObjects, and from then on the design canvas size is the placing size.
    qd::ModelState& m = f_->Model();
    m.box = m.circle = true;
    m.draggingObjects = true;
    QTest::mousePress(w_->Canvas1, Qt::LeftButton, {}, QPoint(900, 400));
    qd::test::SendDrag(w_->Canvas1, QPointF(1200, 600));
    QTest::mouseRelease(w_->Canvas1, Qt::LeftButton, {}, QPoint(1200, 600));
    QVERIFY(!m.draggingObjects);

    // Smaller than the canvas the objects were placed on: it scrolls.
    w_->resize(w_->size() - QSize(100, 80));
    expectCanvas(design);
    QCOMPARE(bars(), std::pair(true, true));
    // Narrower but taller: one scroll bar, and the canvas fills the height
    // the window shows beside it.
    w_->resize(w_->size() + QSize(0, 180));
    QCOMPARE(bars(), std::pair(true, false));
    QCOMPARE(w_->Canvas1->width(), design.width());
    QCOMPARE(w_->Canvas1->height(), area->viewport()->height());
    QVERIFY(w_->Canvas1->height() > design.height());
    // Larger: the canvas grows with the window, as without objects.
    w_->resize(w_->size() + QSize(300, 0));
    expectCanvas(design + QSize(200, 100));
    QCOMPARE(bars(), std::pair(false, false));
    // Back to the size at placing, and below it: the canvas keeps what the
    // objects were placed on.
    w_->resize(w_->size() - QSize(200, 100));
    expectCanvas(design);
    QCOMPARE(bars(), std::pair(false, false));
    // Only shorter: the vertical scroll bar takes room across the canvas,
    // which then needs the horizontal one too.
    w_->resize(w_->size() - QSize(0, 50));
    expectCanvas(design);
    QCOMPARE(bars(), std::pair(true, true));
  }

  // Both sample points lie inside the 1247 by 650 design canvas.
  void canvasesPaintWhite() {
    const QImage plot = w_->Canvas1->grab().toImage();
    QCOMPARE(plot.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(plot.pixelColor(1200, 600), QColor(Qt::white));
    const QImage mohr = w_->MohrCanvas->grab().toImage();
    QCOMPARE(mohr.pixelColor(600, 300), QColor(Qt::white));
  }

  // Changing the tab in code, not through the menu, must still move the check mark between the two
  // tab menu items.
  void codeChangingTheTabMovesTheMarks() {
    w_->TabPanel1->setCurrentIndex(1);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("WindowsMohrsCircleTab"))->isChecked());
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
    w_->TabPanel1->setCurrentIndex(0);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("WindowsMohrsCircleTab"))->isChecked());
  }

  // Shading depends only on the row index: even rows are white and odd rows are F6 grey.
  void tableRowsShadedByIndex() {
    // The rows are read from the records when shown.
    qd::ModelState& m = f_->Model();
    m.allLines.Resize(1, 2);
    for (int step = 0; step < 3; ++step) m.allLines(1, step) = {100, 45, 0, 0};
    w_->ShowTableRows(1, 3);
    QCOMPARE(w_->TableRowCount(), 3);
    for (int row = 0; row < 3; ++row) {
      const QColor expected = row % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF6, 0xF6, 0xF6);
      for (int c = 0; c < 5; ++c) QCOMPARE(w_->Listbox1->model()->index(row, c).data(Qt::BackgroundRole).value<QColor>(), expected);
    }
    // The Step column shows the step index, and lengths are shown with one decimal.
    QCOMPARE(w_->Listbox1->model()->index(2, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(w_->Listbox1->model()->index(1, 1).data().toString(), QStringLiteral("100.0"));
    w_->ClearTable();
    QCOMPARE(w_->TableRowCount(), 0);
    w_->ShowTableRows(1, 1);
    // After clearing, the first row is white again, so shading restarts at index zero.
    QCOMPARE(w_->Listbox1->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
  }

  // With nstep 2, each refill writes steps 0 to 2, which gives three rows. Refills come from
  // selecting a row, whether in code (even the same row) or by changing the combo box. Setting the
  // rows alone does not refill.
  void chooserRowsAndRefill() {
    qd::ModelState& m = f_->Model();
    m.nstep = 2;  // the refill writes steps 0 to nstep

    w_->SetChooserRows({"Triangle bisector 1", "Triangle bisector 2", "Triangle bisector 3", "Line 1"});
    QCOMPARE(w_->PopupMenu1->count(), 4);
    QCOMPARE(w_->TableRowCount(), 0);  // setting rows runs no refill

    w_->SelectChooserRow(1);
    QCOMPARE(w_->ChooserIndex(), 1);
    QCOMPARE(w_->TableRowCount(), 3);

    w_->ClearTable();
    w_->SelectChooserRow(1);  // the same row refills again
    QCOMPARE(w_->TableRowCount(), 3);

    w_->ClearTable();
    w_->PopupMenu1->setCurrentIndex(0);  // as a user's choice
    QCOMPARE(w_->TableRowCount(), 3);

    w_->SelectChooserRow(-1);  // no row chosen: harmless
    QCOMPARE(w_->ChooserIndex(), -1);
    QCOMPARE(w_->TableRowCount(), 3);

    w_->SetChooserRows({});
    QCOMPARE(w_->ChooserIndex(), -1);
  }

  void rebuiltWindowShowsTheModelsTable() {
    qd::ModelState& m = f_->Model();
    m.triangle = true;
    m.nlines = 1;
    m.nstep = 2;
    f_->CloseMainWindow();
    qd::Window1& rebuilt = f_->Window();
    QCOMPARE(rebuilt.PopupMenu1->count(), 4);
    QCOMPARE(rebuilt.PopupMenu1->itemText(0), QStringLiteral("Triangle bisector 1"));
    QCOMPARE(rebuilt.PopupMenu1->itemText(3), QStringLiteral("Line 1"));
    QCOMPARE(rebuilt.ChooserIndex(), 0);
    QCOMPARE(rebuilt.TableRowCount(), 3);
  }

  // AppendLogText inserts plain text, so markup and tabs stay literal. A bold, underlined run is
  // then inserted directly, and the next append must not inherit its format. LogText returns the
  // whole document, with the degree sign kept.
  void logTextIsPlainAndAppendedAtTheEnd() {
    w_->AppendLogText("<b>not bold</b>\tcell\n");
    // A styled run before must not leak into what is appended after it.
    QTextCursor cursor(w_->TextArea1->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontUnderline(true);
    cursor.insertText(QStringLiteral("Header"), bold);
    w_->AppendLogText("x = 45\u00B0");

    QCOMPARE(w_->LogText(), std::string("<b>not bold</b>\tcell\nHeaderx = 45\u00B0"));
    QTextCursor last(w_->TextArea1->document());
    last.movePosition(QTextCursor::End);
    QVERIFY(!last.charFormat().font().bold());
    QVERIFY(!last.charFormat().fontUnderline());
  }

  // MarksChanged copies the model's mark flags into the checked state of the menu items with
  // matching names.
  void marksChangedShowsTheModel() {
    f_->Model().marks[MenuMark::PlotTriangle] = true;
    f_->Model().marks[MenuMark::WindowsPlotTab] = false;
    w_->MarksChanged();
    QVERIFY(w_->MenuItem(QStringLiteral("PlotTriangle"))->isChecked());
    QVERIFY(!w_->MenuItem(QStringLiteral("WindowsPlotTab"))->isChecked());
  }

  // The down hook's return value claims the press; the comma expression appends and then returns
  // true. Drags and the release reach their hooks only after a claimed press.
  void canvasMouseHooks() {
    QStringList seen;
    w_->Canvas1->onMouseDown = [&](int x, int y) { return seen << QStringLiteral("down %1,%2").arg(x).arg(y), true; };
    w_->Canvas1->onMouseDrag = [&](int x, int y) { seen << QStringLiteral("drag %1,%2").arg(x).arg(y); };
    w_->Canvas1->onMouseUp = [&](int, int) { seen << QStringLiteral("up"); };
    QTest::mousePress(w_->Canvas1, Qt::LeftButton, {}, QPoint(10, 20));
    qd::test::SendDrag(w_->Canvas1, QPointF(30, 40));
    QTest::mouseRelease(w_->Canvas1, Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(seen, (QStringList{"down 10,20", "drag 30,40", "up"}));

    // An unclaimed press brings neither drags nor the release.
    seen.clear();
    w_->Canvas1->onMouseDown = [&](int, int) { return seen << QStringLiteral("down"), false; };
    QTest::mousePress(w_->Canvas1, Qt::LeftButton, {}, QPoint(10, 20));
    qd::test::SendDrag(w_->Canvas1, QPointF(30, 40));
    QTest::mouseRelease(w_->Canvas1, Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(seen, QStringList{"down"});
  }

 private:
  // The fixture owns the app, the model and the window.
  std::unique_ptr<qd::test::AppFixture> f_;
  // This pointer is non-owning, so it is reset in meaning by every init.
  qd::Window1* w_ = nullptr;
};

// The moc include below is required because a Q_OBJECT class is declared in this .cpp file.
QD_APP_TEST_MAIN(Window1Test)
#include "window1_test.moc"
