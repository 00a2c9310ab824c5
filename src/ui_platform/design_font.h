#pragma once
// Font sizes in the window designs are points of a 72-dpi screen, one pixel
// each. Qt points follow the screen's resolution (96 dpi on most Linux
// desktops), which would make an 11-point label a third larger than the room
// its design gives it, and cut its text off.

#include <QFont>

namespace qd {

inline QFont DesignFont(QFont base, int designPoints) {
  base.setPixelSize(designPoints);
  return base;
}

}  // namespace qd
