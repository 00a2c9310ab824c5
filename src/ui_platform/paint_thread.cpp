#include "ui_platform/paint_thread.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <limits>

namespace qd {

namespace {

// Ahead of every task already queued in the pool: a paint holds the window
// up, the pool's other work does not.
constexpr int kPaintPriority = std::numeric_limits<int>::max();

// How long the pool may start nothing before it counts as not serving. At
// the front of the queue, a paint starts as soon as any one thread of the
// pool ends its task: within microseconds on a free pool, within the
// longest task running on a busy one (tens of milliseconds for the busiest
// pool measured, every thread taken by tasks of 30 to 80 ms). Painted on
// this thread instead, a large picture would hand its blends to that same
// busy pool one by one and wait for each behind its queue, many times
// slower than waiting once; so the limit is set far above any task a
// serving pool runs, and only a pool stuck for good reaches it.
constexpr int kPoolServesWithinMs = 1000;

// Set when the pool has been found not serving, until a thread of it runs
// the probe queued then: meanwhile paints run on the caller's thread at
// once, instead of each waiting out the limit again.
std::atomic<bool> g_poolStuck{false};

class ServingProbe : public QRunnable {
 public:
  void run() override { g_poolStuck.store(false); }
};

// The paint as a task the pool can give back: the caller owns it (it lives
// on the caller's stack), so a task taken back unrun is simply dropped.
class PaintTask : public QRunnable {
 public:
  explicit PaintTask(const std::function<void()>& paint) : paint_(paint) { setAutoDelete(false); }

  void run() override {
    started.release();
    try {
      paint_();
    } catch (...) {
      failure = std::current_exception();
    }
    done.release();
  }

  QSemaphore started;
  QSemaphore done;
  std::exception_ptr failure;

 private:
  const std::function<void()>& paint_;
};

}  // namespace

void PaintOnPoolThread(const std::function<void()>& paint) {
  // On a thread of the pool already the engine blends inline; and waiting
  // there for another of its threads could wait for itself.
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->contains(QThread::currentThread()) || g_poolStuck.load()) {
    paint();
    return;
  }
  PaintTask task(paint);
  // Queued rather than tried: the pool's thread may still count as busy for
  // a moment after the engine's last hand-off from this thread.
  pool->start(&task, kPaintPriority);
  if (!task.started.tryAcquire(1, kPoolServesWithinMs) && pool->tryTake(&task)) {
    // Not one thread of the pool ended its task in all that time: taken
    // back, and painted here; the probe says when the pool serves again.
    g_poolStuck.store(true);
    pool->start(new ServingProbe, kPaintPriority);
    paint();
    return;
  }
  // Started (a task the pool no longer holds has begun to run): it draws
  // only into images and never waits for this thread, so it ends.
  task.done.acquire();
  if (task.failure) std::rethrow_exception(task.failure);
}

}  // namespace qd
