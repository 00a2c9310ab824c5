#include "ui_platform/canvas_limits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qd {

QSize ScreenLimitedSize(const QWidget* widget) {
  QSize size = widget->size();
  const QScreen* screen = widget->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) size = size.boundedTo(screen->size());
  return size.expandedTo(QSize(1, 1));
}

}  // namespace qd
