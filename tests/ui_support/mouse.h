#pragma once
// Mouse events the QTest helpers do not make.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace qd::test {

// A move to `at` (widget pixels) with the left button held: a drag event of
// a press the widget claimed.
inline void SendDrag(QWidget* widget, QPointF at) {
  QMouseEvent drag(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &drag);
}

}  // namespace qd::test
