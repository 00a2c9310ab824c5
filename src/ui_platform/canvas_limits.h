#pragma once
// The largest picture of a canvas the program ever makes. The window is kept
// within its screen, so a canvas never shows more than the screen holds;
// pictures of the canvas (the clipboard's PNG, the picture under a measuring
// band, a printed picture) are made no larger than that either, whatever
// size a model file asked the window for.

#include <QSize>

class QWidget;

namespace qd {

// The widget's size, bounded by the size of the screen it is on (the
// primary screen when it has none yet); never below 1 x 1.
QSize ScreenLimitedSize(const QWidget* widget);

}  // namespace qd
