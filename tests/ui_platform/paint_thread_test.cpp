// Painting on a thread of Qt's pool: the work runs there and is done when the
// call returns, its exception comes out at the caller, a call from a pool
// thread runs in place (with one pool thread, waiting would never end), and
// the pixels are those of painting on the caller's thread.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <cmath>
#include <stdexcept>

#include "platform/math_constants.h"
#include "ui_platform/paint_thread.h"
#include "ui_support/app_test_main.h"

namespace {

// Many translucent outlines: enough spans for the engine to hand blends to
// the pool when painted on the caller's thread.
void PaintRings(QImage& image) {
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(128, 0, 0, 200), 1.0));
  p.setBrush(QColor(0, 64, 200, 100));
  for (int k = 0; k < 40; ++k) {
    QPolygonF ring;
    for (int i = 0; i < 300; ++i) {
      const double a = 2 * qd::kPi * i / 300;
      const double r = 30 + 5 * std::sin(9 * a);
      ring << QPointF(40 + (k % 8) * 70 + r * std::cos(a), 40 + (k / 8) * 70 + r * std::sin(a));
    }
    p.drawPolygon(ring);
  }
}

}  // namespace

class PaintThreadTest : public QObject {
  Q_OBJECT

 private slots:
  void runsOnAPoolThreadAndIsDoneOnReturn() {
    bool onPool = false;
    bool ran = false;
    qd::PaintOnPoolThread([&] {
      onPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
      QThread::msleep(20);  // the caller must still wait
      ran = true;
    });
    QVERIFY(ran);
    QVERIFY(onPool);
  }

  void anExceptionComesOutAtTheCaller() {
    bool caught = false;
    try {
      qd::PaintOnPoolThread([] { throw std::runtime_error("no memory"); });
    } catch (const std::runtime_error& e) {
      caught = QByteArray(e.what()) == "no memory";
    }
    QVERIFY(caught);
    // The pool is free again afterwards.
    bool ran = false;
    qd::PaintOnPoolThread([&] { ran = true; });
    QVERIFY(ran);
  }

  void fromAPoolThreadItRunsInPlace() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    bool innerOnSameThread = false;
    qd::PaintOnPoolThread([&] {
      QThread* outer = QThread::currentThread();
      qd::PaintOnPoolThread([&] { innerOnSameThread = QThread::currentThread() == outer; });
    });
    pool->setMaxThreadCount(threads);
    QVERIFY(innerOnSameThread);
  }

  void theSamePixelsAsOnTheCallersThread() {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage here(600, 400, format);
      QImage there(600, 400, format);
      PaintRings(here);
      qd::PaintOnPoolThread([&] { PaintRings(there); });
      QCOMPARE(there, here);
    }
  }
};

QD_QT_TEST_MAIN(PaintThreadTest, QApplication)
#include "paint_thread_test.moc"
