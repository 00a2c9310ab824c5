#pragma once
// The largest picture of a canvas the program ever makes in pixels. A model
// file may ask for a canvas of up to 32000 x 32000; the window scrolls such a
// canvas, and a picture of it (the clipboard's PNG) is made no larger than
// the screen holds.

#include <QSize>

class QWidget;

namespace qd {

// The widget's size, scaled down with its proportions kept to fit the screen
// it is on (the primary screen when it has none yet); never below 1 x 1.
QSize ScreenLimitedSize(const QWidget* widget);

}  // namespace qd
