// The main window on a laptop screen (1366 x 768) under a real window
// manager, which frames the window only after it has been shown: once the
// frame is there, the whole framed window still lies within the screen's
// available area, and the model reads the canvas it measures. Run under Xvfb
// with the xcb platform and a window manager (see with_window_manager.sh).

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "main_window/canvas.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

class FramedWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void framedWindowFitsTheScreen() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under Xvfb with the xcb platform");
    qd::test::AppFixture f;
    qd::Window1& w = f.Window();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window manager's frame arrives on its own time.
    QTRY_VERIFY_WITH_TIMEOUT(w.frameGeometry().height() > w.geometry().height(), 5000);
    const QRect area = w.screen()->availableGeometry();
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(w.frameGeometry()),
                              qPrintable(QStringLiteral("%1 x %2 at %3, %4 past %5 x %6")
                                             .arg(w.frameGeometry().width())
                                             .arg(w.frameGeometry().height())
                                             .arg(w.frameGeometry().x())
                                             .arg(w.frameGeometry().y())
                                             .arg(area.width())
                                             .arg(area.height())),
                              5000);
    QVERIFY(w.Canvas1->height() < qd::Window1::kDesignCanvasHeight);
    QCOMPARE(w.PlotCanvasSize().width, w.Canvas1->width());
    QCOMPARE(w.PlotCanvasSize().height, w.Canvas1->height());
  }
};

QD_APP_TEST_MAIN(FramedWindowTest)
#include "framed_window_test.moc"
