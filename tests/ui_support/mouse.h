#pragma once
// Mouse events the QTest helpers do not make.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace qd::test {

// A move of the pointer to `at` (widget pixels) with `held` buttons down.
inline void SendMove(QWidget* widget, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
}

// A move to `at` with the left button held: a drag event of a press the
// widget claimed.
inline void SendDrag(QWidget* widget, QPointF at) { SendMove(widget, at, Qt::LeftButton); }

}  // namespace qd::test
