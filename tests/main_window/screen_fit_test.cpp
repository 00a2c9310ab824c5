// The main window on the screen it is shown on: at start-up it fits the
// screen's available area (the canvas at its designed size wherever the
// screen has room for it), a model file's canvas larger than the screen
// limits only the window while the model keeps its canvas size, and a file
// name holding "[*]" shows as it is in the title. Run on a large and on a
// 1280 x 720 offscreen screen.

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "app/app.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

namespace {

QString Show(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void ExpectOnScreen(const QWidget& window) {
  const QRect area = window.screen()->availableGeometry();
  QVERIFY2(area.contains(window.frameGeometry()),
           qPrintable(Show(window.frameGeometry()) + QStringLiteral(" past ") + Show(area)));
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }
  void cleanup() { f_.reset(); }

  void startupFitsTheScreen() {
    qd::Window1& w = f_->Window();
    ExpectOnScreen(w);
    const QSize around = w.frameGeometry().size() - w.Canvas1->size();
    const QSize room = w.screen()->availableGeometry().size();
    const QSize design(qd::Window1::kDesignCanvasWidth, qd::Window1::kDesignCanvasHeight);
    if (room.width() >= design.width() + around.width() && room.height() >= design.height() + around.height()) {
      QCOMPARE(w.Canvas1->size(), design);  // a large screen changes nothing
    } else {
      QVERIFY(w.Canvas1->width() < design.width() || w.Canvas1->height() < design.height());
      QVERIFY(w.Canvas1->width() > 0 && w.Canvas1->height() > 0);
    }
    // The model centre stands in the middle of the canvas as it measures.
    QCOMPARE(f_->Model().BoxCoords[0].x, w.Canvas1->width() / 2.0);
    QCOMPARE(f_->Model().BoxCoords[0].y, w.Canvas1->height() / 2.0);
  }

  void largerCanvasLimitsOnlyTheWindow() {
    QVERIFY(f_->OpenFile(qd::test::GoldenModelPath()));
    qd::Window1& w = f_->Window();
    const QSize huge(4000, 3000);
    w.RestorePlotCanvasSize(huge.width(), huge.height());  // as opening a file saved on a wall screen does
    ExpectOnScreen(w);
    QVERIFY(w.Canvas1->width() < huge.width());
    QCOMPARE(w.PlotCanvasSize().width, huge.width());
    QCOMPARE(w.PlotCanvasSize().height, huge.height());

    // Saved and opened again: the model's canvas is still the file's.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wall.qndl"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    f_->Restart();
    QVERIFY(f_->OpenFile(path));
    qd::Window1& reopened = f_->Window();
    ExpectOnScreen(reopened);
    QCOMPARE(reopened.PlotCanvasSize().width, huge.width());
    QCOMPARE(reopened.PlotCanvasSize().height, huge.height());

    // Once the user sizes the window, the canvas is what it measures.
    reopened.resize(reopened.size() - QSize(20, 20));
    QCOMPARE(reopened.PlotCanvasSize().width, reopened.Canvas1->width());
    QCOMPARE(reopened.PlotCanvasSize().height, reopened.Canvas1->height());
  }

  void bracketedStarShowsInTheTitle() {
    QTemporaryDir dir;
    const QString name = QStringLiteral("run [*] 2.qndl");
    const QString path = dir.filePath(name);
    QVERIFY(QFile::copy(qd::test::GoldenModelPath(), path));
    QVERIFY(f_->OpenFile(path));
    qd::Window1& w = f_->Window();
    QCOMPARE(w.DocumentName(), name);
    QCOMPARE(w.windowHandle()->title(), name);
    // Save proposes the name as shown.
    f_->app->Dispatch(QStringLiteral("FileSaveModel"));
    QCOMPARE(f_->seam->saveRequests.back().proposedName, name);
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
