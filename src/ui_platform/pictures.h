#pragma once
// The two pictures the program loads from its resources: the About logo and
// the canvases' cross-hair cursor. Each accessor loads its file the first time
// it is asked and hands out the same picture for the rest of the run; while
// loads fail it tries the file again on every call. Callers share the picture
// and never free it.

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <optional>

namespace qd {

// One held picture, loaded from a file (a resource path such as
// ":/pictures/QuendalorLogo.png" or a plain path).
class HeldPicture {
 public:
  explicit HeldPicture(QString path) : path_(std::move(path)) {}

  // The held picture, loading it when none is held yet; nullptr while no
  // load has yielded one.
  const QPixmap* Get();

  // How many times the file has been read; for tests.
  int Loads() const { return loads_; }

 private:
  QString path_;
  std::optional<QPixmap> held_;
  int loads_ = 0;
};

// The About logo "QuendalorLogo.png", or nullptr when it cannot be loaded.
const QPixmap* QuendalorLogo();

// The cross-hair picture "crossCursImg.png", or nullptr when it cannot be loaded.
const QPixmap* crossCursImg();

// The cross-hair as a mouse cursor with its hot spot at (8, 8); the plain
// cross shape when the picture is missing.
QCursor CrossHairCursor();

}  // namespace qd
