#include "ui_platform/paint_thread.h"

#include <QSemaphore>
#include <QThreadPool>
#include <exception>

namespace qd {

void PaintOnPoolThread(const std::function<void()>& paint) {
  std::exception_ptr failure;
  QSemaphore done;
  // Queued rather than tried: the pool's thread may still count as busy for
  // a moment after the engine's last hand-off from this thread, and the
  // pool's tasks (the engine's own blends and conversions) are short and
  // never wait for this thread.
  QThreadPool::globalInstance()->start([&] {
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
