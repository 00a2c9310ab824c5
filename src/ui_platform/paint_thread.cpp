#include "ui_platform/paint_thread.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

namespace qd {

void PaintOnPoolThread(const std::function<void()>& paint) {
  // On a thread of the pool already the engine blends inline; and waiting
  // there for another of its threads could wait for itself.
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->contains(QThread::currentThread())) {
    paint();
    return;
  }
  std::exception_ptr failure;
  QSemaphore done;
  // Queued rather than tried: the pool's thread may still count as busy for
  // a moment after the engine's last hand-off from this thread, and the
  // pool's tasks (the engine's own blends and conversions) are short and
  // never wait for this thread.
  pool->start([&] {
    try {
      paint();
    } catch (...) {
      failure = std::current_exception();
    }
    done.release();
  });
  done.acquire();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qd
