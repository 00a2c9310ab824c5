/*
 * Caps a widget's size to its screen, keeping its proportions and never going below one pixel per
 * side.
 */
#include "ui_platform/canvas_limits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qd {

QSize ScreenLimitedSize(const QWidget* widget) {
  QSize size = widget->size().expandedTo(QSize(1, 1));
  const QScreen* screen = widget->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // Scaling happens only when a side is larger than the screen: a 4000 x 1000 widget on a 2000 x
  // 1000 screen becomes 2000 x 500.
  if (screen != nullptr && !screen->size().isEmpty() && size != size.boundedTo(screen->size()))
    size = size.scaled(screen->size(), Qt::KeepAspectRatio);
  return size.expandedTo(QSize(1, 1));
}

}  // namespace qd
