#pragma once
// Counts the paint events a widget receives, and lets pending updates paint.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qd::test {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Lets every pending update paint: with no idle time before update requests
// (QT_QPA_UPDATE_IDLE_TIME=0, set by ctest) a few passes of the event loop
// deliver them.
inline void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace qd::test
