// The Plot and Windows menus: each layer switch flips its own mark and
// repaints the canvases that show the layer, the two switches that need
// something to show, commands reaching a closed main window, and the tab
// items after a model file restored tab marks that disagree with the tab.

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/paint_counter.h"

using qd::MenuMark;
using qd::test::PaintCounter;
using qd::test::Settle;

class PlotCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }

  void cleanup() { f_.reset(); }

  void layerSwitch_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mark");
    QTest::addColumn<bool>("mohr");
    auto row = [](const char* item, MenuMark mark, bool mohr) {
      QTest::newRow(item) << QString::fromLatin1(item) << static_cast<int>(mark) << mohr;
    };
    row("PlotCircle", MenuMark::PlotCircle, false);
    row("PlotBox", MenuMark::PlotBox, false);
    row("PlotTriangle", MenuMark::PlotTriangle, true);
    row("PlotLines", MenuMark::PlotLines, true);
    row("PlotFossil", MenuMark::PlotFossil, false);
    row("PlotPrincipalAxes", MenuMark::PlotPrincipalAxes, false);
    row("PlotLNFE", MenuMark::PlotLNFE, true);
    row("PlotParticlePaths", MenuMark::PlotParticlePaths, false);
    row("PlotShowOriginalObjects", MenuMark::PlotShowOriginalObjects, false);
    row("PlotHideDeformedObjects", MenuMark::PlotHideDeformedObjects, false);
  }

  void layerSwitch() {
    QFETCH(QString, item);
    QFETCH(int, mark);
    QFETCH(bool, mohr);
    // A model with lines and outlines, so that every switch has its layer.
    QVERIFY(f_->OpenFile(qd::test::GoldenModelPath()));
    QVERIFY(f_->Model().nlines >= 1);
    QVERIFY(f_->Model().FossilEntered);
    qd::Window1& window = f_->Window();
    QAction* action = f_->app->Menus().Item(item);
    QVERIFY(action->isEnabled());
    const auto m = static_cast<MenuMark>(mark);
    const qd::MenuMarks before = f_->Model().marks;

    // Chosen from the menu: only its own mark flips, and the plot repaints.
    PaintCounter plot(window.Canvas1);
    Settle();
    plot.count = 0;
    action->trigger();
    qd::MenuMarks expected = before;
    expected[m] = !before[m];
    QVERIFY(f_->Model().marks == expected);
    QCOMPARE(action->isChecked(), expected[m]);
    QTRY_VERIFY(plot.count > 0);

    // With the Mohr tab in front: the Mohr canvas repaints only for the
    // layers the Mohr diagram shows.
    window.TabPanel1->setCurrentIndex(1);
    PaintCounter mohrPaints(window.MohrCanvas);
    Settle();
    mohrPaints.count = 0;
    action->trigger();
    Settle();
    QTRY_COMPARE(mohrPaints.count > 0, mohr);

    // Twice chosen: the mark is back.
    QCOMPARE(f_->Model().marks[m], before[m]);
    QCOMPARE(action->isChecked(), before[m]);
  }

  void particlePathsWithoutLinesOnlyRepaint() {
    qd::Window1& window = f_->Window();
    QCOMPARE(f_->Model().nlines, 0);
    PaintCounter plot(window.Canvas1);
    Settle();
    plot.count = 0;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("PlotParticlePaths")), std::optional<bool>(true));
    QVERIFY(!f_->Model().marks[MenuMark::PlotParticlePaths]);
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("PlotParticlePaths"))->isChecked());
    QTRY_VERIFY(plot.count > 0);
  }

  void fossilWithoutOutlinesDoesNothing() {
    qd::Window1& window = f_->Window();
    QVERIFY(!f_->Model().FossilEntered);
    PaintCounter plot(window.Canvas1);
    Settle();
    plot.count = 0;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("PlotFossil")), std::optional<bool>(true));
    Settle();
    QCOMPARE(plot.count, 0);
    QVERIFY(!f_->Model().marks[MenuMark::PlotFossil]);

    // Nor does it build a main window that was closed.
    f_->CloseMainWindow();
    QVERIFY(!f_->app->ExistingMainWindow());
    QCOMPARE(f_->app->Dispatch(QStringLiteral("Plotfossil")), std::optional<bool>(true));
    QVERIFY(!f_->app->ExistingMainWindow());
  }

  void switchReachesAClosedMainWindowByBuildingIt() {
    f_->CloseMainWindow();
    QVERIFY(!f_->app->ExistingMainWindow());
    QCOMPARE(f_->app->Dispatch(QStringLiteral("PlotBox")), std::optional<bool>(true));
    QVERIFY(f_->app->ExistingMainWindow());
    QVERIFY(f_->Model().marks[MenuMark::PlotBox]);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("PlotBox"))->isChecked());
  }

  void tabItemsAfterAModelFileRestoredOtherMarks() {
    // The file stores the Info Tab mark and not the Plot Tab one; opening it
    // leaves the Plot tab in front.
    QVERIFY(f_->OpenFile(qd::test::GoldenModelPath()));
    qd::Window1& window = f_->Window();
    QCOMPARE(window.TabPanel1->currentIndex(), 0);
    f_->ExpectTabMarks(false, false, true);

    // The shown tab's item does nothing, so its mark stays off.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsPlotTab")), std::optional<bool>(false));
    f_->ExpectTabMarks(false, false, true);

    // The first Info Tab only clears its mark; the second shows the tab.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 0);
    f_->ExpectTabMarks(false, false, false);
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 2);
    f_->ExpectTabMarks(false, false, true);

    // From here the marks follow the tab again.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsMohrsCircleTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 1);
    f_->ExpectTabMarks(false, true, false);
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsPlotTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 0);
    f_->ExpectTabMarks(true, false, false);
  }

  void windowsMenuItems() {
    for (const char* name :
         {"WindowsPlotTab", "WindowsMohrsCircleTab", "WindowsInfoTab", "WindowsInspector", "WindowsAbout"})
      QVERIFY2(f_->app->Menus().Item(QString::fromLatin1(name))->isEnabled(), name);
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(PlotCommandsTest)
#include "plot_commands_test.moc"
