/*
 * Arm clears the latch and installs it as a filter on the whole application; the filter sets the
 * latch on any mouse, tablet or touch press and on Esc; Pressed also counts buttons held now;
 * Disarm removes the filter, and so does destruction.
 */
#include "main_window/press_latch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace qd {

PressLatch::PressLatch(QObject* parent) : QObject(parent) {}

PressLatch::~PressLatch() { Disarm(); }

void PressLatch::Arm() {
  pressed_ = false;
  // armed_ keeps a second Arm from installing the filter twice; it only clears the latch.
  if (!armed_ && QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
  armed_ = true;
}

void PressLatch::Disarm() {
  if (armed_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  armed_ = false;
}

bool PressLatch::Pressed() const {
  return pressed_ || QGuiApplication::mouseButtons() != Qt::NoButton;
}

bool PressLatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
      pressed_ = true;
      break;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) pressed_ = true;
      break;
    default:
      break;
  }
  // The base filter returns false, so the event still goes on to its target.
  return QObject::eventFilter(watched, event);
}

}  // namespace qd
