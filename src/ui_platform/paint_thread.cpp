#include "ui_platform/paint_thread.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

namespace qd {

namespace {

// How long a paint waits for a thread of the pool to start it before it is
// painted on the caller's thread instead. A free thread starts it within
// microseconds; on a machine loaded twice over, one start in a thousand
// took some 30 ms here. Painted here instead, the picture is the same but
// slower, so the wait covers such a machine; and a pool that cannot serve
// at all still leaves the window some fifteen paints a second.
constexpr int kPoolStartWaitMs = 50;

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
  if (pool->contains(QThread::currentThread())) {
    paint();
    return;
  }
  PaintTask task(paint);
  // Queued rather than tried: the pool's thread may still count as busy for
  // a moment after the engine's last hand-off from this thread. A pool whose
  // every thread is taken by longer work, perhaps work that waits for this
  // very thread, might never start it: after the wait it is taken back and
  // painted here, the same pixels without the inline blends.
  pool->start(&task);
  if (!task.started.tryAcquire(1, kPoolStartWaitMs) && pool->tryTake(&task)) {
    paint();
    return;
  }
  // Started (a task the pool no longer holds has begun to run): it draws
  // only into images and never waits for this thread, so it ends.
  task.done.acquire();
  if (task.failure) std::rethrow_exception(task.failure);
}

}  // namespace qd
