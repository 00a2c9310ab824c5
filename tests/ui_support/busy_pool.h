#pragma once
// Keeps every thread of Qt's global pool busy with other work, as another
// part of a program or a library could: tasks of `shortestMs` to `longestMs`
// milliseconds, with `queued` more waiting behind each thread (each task
// queues its successor as it starts). They sleep, so they take no core from
// what runs beside them. Ready, every thread busy, once constructed; on
// destruction the queue is dropped and the running tasks are waited for.

#include <QThread>
#include <QThreadPool>
#include <atomic>

namespace qd::test {

class BusyPool {
 public:
  BusyPool(int shortestMs, int longestMs, int queued)
      : pool_(QThreadPool::globalInstance()), shortestMs_(shortestMs), spanMs_(longestMs - shortestMs) {
    for (int n = 0; n < (1 + queued) * pool_->maxThreadCount(); ++n) Queue(n);
    for (int waited = 0; waited < 10000 && pool_->activeThreadCount() < pool_->maxThreadCount(); ++waited)
      QThread::msleep(1);
  }
  ~BusyPool() {
    busy_.store(false);
    pool_->clear();
    pool_->waitForDone();
  }
  BusyPool(const BusyPool&) = delete;
  BusyPool& operator=(const BusyPool&) = delete;

 private:
  void Queue(int n) {
    pool_->start([this, n] {
      if (busy_.load()) Queue(n + 1);
      // Every length of the range in turn, not in order.
      QThread::msleep(static_cast<unsigned long>(shortestMs_ + (n * 7) % (spanMs_ + 1)));
    });
  }

  QThreadPool* pool_;
  int shortestMs_;
  int spanMs_;
  std::atomic<bool> busy_{true};
};

}  // namespace qd::test
