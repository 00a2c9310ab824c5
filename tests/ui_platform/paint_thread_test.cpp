// Painting on a thread of Qt's pool: the work runs there and is done when the
// call returns, its exception comes out at the caller, a call from a pool
// thread runs in place (with one pool thread, waiting would never end), a
// pool busy with long work still paints on its threads, ahead of its queue,
// a pool whose every thread waits for the caller cannot hold the paint up,
// and the pixels are those of painting on the caller's thread.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QSemaphore>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/math_constants.h"
#include "ui_platform/paint_thread.h"
#include "ui_support/app_test_main.h"
#include "ui_support/busy_pool.h"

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

// Whether a paint runs on a thread of the pool. A paint that no thread took
// up within the wait is painted on the caller's thread, which a machine
// loaded by other programs may once in a long while make of any one paint:
// one of a few tries must run there.
bool RunsOnThePool() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    bool onPool = false;
    qd::PaintOnPoolThread([&] { onPool = QThreadPool::globalInstance()->contains(QThread::currentThread()); });
    if (onPool) return true;
  }
  return false;
}

// A call that would wait for ever must not hold the test run until ctest's
// timeout: unless disarmed within `seconds`, this ends the test program with
// `what` on stderr.
class Watchdog {
 public:
  Watchdog(int seconds, const char* what)
      : thread_([this, seconds, what] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return disarmed_; })) {
            std::fprintf(stderr, "FAIL: %s (still waiting after %d s)\n", what, seconds);
            std::fflush(nullptr);
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      disarmed_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool disarmed_ = false;
  std::thread thread_;
};

}  // namespace

class PaintThreadTest : public QObject {
  Q_OBJECT

 private slots:
  void runsOnAPoolThreadAndIsDoneOnReturn() {
    bool ran = false;
    qd::PaintOnPoolThread([&] {
      QThread::msleep(20);  // the caller must still wait
      ran = true;
    });
    QVERIFY(ran);
    QVERIFY(RunsOnThePool());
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
    Watchdog watchdog(10, "a paint called from the pool's only thread waited for that thread");
    qd::PaintOnPoolThread([&] {
      QThread* outer = QThread::currentThread();
      qd::PaintOnPoolThread([&] { innerOnSameThread = QThread::currentThread() == outer; });
    });
    pool->setMaxThreadCount(threads);
    QVERIFY(innerOnSameThread);
  }

  // A pool that is only busy serves: the paint runs on one of its threads,
  // where the engine blends inline, not on this one, where every large blend
  // would wait for that busy pool behind its queue. Tasks of 60 ms and more
  // are queued ahead of it, each thread of the pool running another.
  void aBusyPoolStillPaintsOnItsThreads() {
    // Painted before the load: here, every large blend would wait for it.
    QImage here(600, 400, QImage::Format_ARGB32_Premultiplied);
    PaintRings(here);
    // Every thread busy with tasks of 60 to 80 ms, one more queued behind each.
    qd::test::BusyPool load(60, 80, 1);
    for (int round = 0; round < 3; ++round) {
      QImage there(600, 400, QImage::Format_ARGB32_Premultiplied);
      bool onPool = false;
      Watchdog watchdog(10, "a paint waited for a busy pool for ever");
      qd::PaintOnPoolThread([&] {
        onPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
        // On the caller's thread the rings would take seconds, each blend
        // waiting behind the load.
        if (onPool) PaintRings(there);
      });
      QVERIFY2(onPool, "painted on the caller's thread");
      QCOMPARE(there, here);
    }
  }

  // Every thread of the pool runs a task that waits for this thread (a
  // later use of the pool, or a library's, could): the paint cannot start
  // there, and must still be done, here, rather than wait for ever; so must
  // the next one.
  void aPoolWhoseThreadsWaitForTheCallerCannotHoldThePaint() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore running;
    QSemaphore release;
    for (int t = 0; t < threads; ++t)
      pool->start([&] {
        running.release();
        release.acquire();
      });
    QVERIFY2(running.tryAcquire(threads, 10000), "the pool did not start its waiting tasks");
    QImage image(40, 40, QImage::Format_RGB32);
    int painted = 0;
    {
      Watchdog watchdog(10, "a paint waited for a pool whose every thread waited for the caller");
      for (QColor colour : {Qt::red, Qt::blue}) {
        qd::PaintOnPoolThread([&] {
          image.fill(Qt::white);
          QPainter p(&image);
          p.fillRect(10, 10, 20, 20, colour);
          ++painted;
        });
        QCOMPARE(image.pixel(20, 20), colour.rgb());
        QCOMPARE(image.pixel(5, 5), QColor(Qt::white).rgb());
      }
    }
    release.release(threads);
    pool->waitForDone();
    QCOMPARE(painted, 2);
    // The pool serves paints again once its threads are free.
    QVERIFY(RunsOnThePool());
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
