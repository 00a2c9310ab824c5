// The main window on the screen it is shown on: at start-up it fits the
// screen's available area (the canvas at its designed size wherever the
// screen has room for it); a model file's canvas larger than the screen
// limits only the window, while the canvas keeps its size and scrolls, so
// that its objects stay within reach and the model's canvas is the one the
// user sees; and a file name holding "[*]" shows as it is in the title. Run
// on a large, a 1280 x 720 and a 1024 x 600 offscreen screen.

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "app/app.h"
#include "display/canvas_logic.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "model/model_file.h"
#include "model/start_values.h"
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

QScrollArea* ScrollAreaOf(const QWidget* canvas) {
  for (QWidget* p = canvas->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  return nullptr;
}

// Both canvases measure `size`, which is what the model is told; the one
// whose tab shows scrolls exactly when the window shows less of it.
void ExpectCanvas(qd::Window1& w, QSize size) {
  QCOMPARE(w.Canvas1->size(), size);
  QCOMPARE(w.MohrCanvas->size(), size);
  QCOMPARE(w.PlotCanvasSize().width, size.width());
  QCOMPARE(w.PlotCanvasSize().height, size.height());
  const QScrollArea* area = ScrollAreaOf(w.TabPanel1->currentIndex() == 1 ? w.MohrCanvas : w.Canvas1);
  QVERIFY(area);
  const bool scrolls = size.width() > area->width() || size.height() > area->height();
  // The scroll bars come and go at the next pass of the event loop.
  QTRY_COMPARE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible(), scrolls);
  if (!scrolls) QCOMPARE(area->size(), size);
}

// A model file saved where the canvas measured 1247 x 650, its box of side
// 180 near the canvas's lower right corner.
QByteArray ModelSavedOnALargerScreen() {
  qd::ModelState m;
  qd::NullObserver window;
  qd::ApplyStartValues(m, 1247, 650);
  m.box = m.circle = m.triangle = m.lines = true;
  m.nlines = 1;
  m.Langle[1] = 30;
  for (qd::MenuMark k : {qd::MenuMark::PlotBox, qd::MenuMark::PlotCircle, qd::MenuMark::PlotTriangle,
                         qd::MenuMark::PlotLines})
    m.marks[k] = true;
  m.draggingObjects = true;
  qd::PlaceObjectsDrag(m, 1050, 450, 1230, 630);
  qd::EndPlacing(m, window);
  const std::vector<std::uint8_t> bytes = qd::WriteBinaryStream(m, qd::CanvasSize{1247, 650}, "");
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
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

  void largerCanvasScrollsInAWindowThatFitsTheScreen() {
    QVERIFY(f_->OpenFile(qd::test::GoldenModelPath()));
    qd::Window1& w = f_->Window();
    const QSize huge(4000, 3000);
    w.RestorePlotCanvasSize(huge.width(), huge.height());  // as opening a file saved on a wall screen does
    ExpectOnScreen(w);
    ExpectCanvas(w, huge);
    w.TabPanel1->setCurrentIndex(1);
    ExpectCanvas(w, huge);

    // Saved and opened again: the canvas is still the file's.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wall.qndl"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    f_->Restart();
    QVERIFY(f_->OpenFile(path));
    qd::Window1& reopened = f_->Window();
    ExpectOnScreen(reopened);
    ExpectCanvas(reopened, huge);

    // The user making the window smaller shows less of it, no smaller canvas.
    reopened.resize(reopened.size() - QSize(20, 20));
    ExpectCanvas(reopened, huge);
  }

  void modelFromALargerScreenKeepsItsCanvas() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lower right.qndl"));
    QVERIFY(qd::test::WriteFile(path, ModelSavedOnALargerScreen()));
    QVERIFY(f_->OpenFile(path));
    qd::Window1& w = f_->Window();
    ExpectOnScreen(w);
    ExpectCanvas(w, QSize(1247, 650));

    // The canvas scrolls to the objects, which show there.
    QScrollArea* area = ScrollAreaOf(w.Canvas1);
    area->ensureVisible(1140, 540, 100, 100);
    const QRect shown(-w.Canvas1->pos(), area->viewport()->size());
    QVERIFY2(shown.contains(QRect(1050, 450, 181, 181)), qPrintable(Show(shown)));
    const QImage window = w.grab().toImage();
    for (const QPoint p : {QPoint(1140, 540), QPoint(1055, 455), QPoint(1225, 625)})
      QVERIFY(window.pixelColor(w.Canvas1->mapTo(&w, p)) != QColor(Qt::white));

    // Imported outlines are fitted to that canvas: 100 across and 50 down,
    // centred on its middle.
    const QString outlines = dir.filePath(QStringLiteral("outline.txt"));
    QVERIFY(qd::test::WriteFile(outlines, "0,0\n100,0\n100,50\n0,50\n"));
    f_->seam->openAnswers << outlines;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileImportTextFile")), std::optional<bool>(true));
    const qd::ModelState& m = f_->Model();
    QCOMPARE(m.CircCenter, (qd::Vertex{623.5, 325}));
    const auto near = [](qd::Vertex a, qd::Vertex b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; };
    QVERIFY(near(m.fossil(1, 1), qd::Vertex{623.5 - 311.75, 325 - 155.875}));
    QVERIFY(near(m.fossil(1, 3), qd::Vertex{623.5 + 311.75, 325 + 155.875}));
    ExpectCanvas(w, QSize(1247, 650));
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
