/*
 * Each accessor keeps one static HeldPicture made on its first call and returns a pointer into it;
 * the cursor falls back to Qt's cross shape.
 */
#include "ui_platform/pictures.h"

namespace qd {

const QPixmap* HeldPicture::Get() {
  if (held_) return &*held_;
  ++loads_;
  QPixmap picture;
  // A failed or empty load leaves held_ unset, so the next call reads the file again and counts
  // another load.
  if (picture.load(path_) && !picture.isNull()) held_ = picture;
  return held_ ? &*held_ : nullptr;
}

const QPixmap* QuendalorLogo() {
  static HeldPicture logo(QStringLiteral(":/pictures/QuendalorLogo.png"));
  return logo.Get();
}

const QPixmap* crossCursImg() {
  static HeldPicture cross(QStringLiteral(":/pictures/crossCursImg.png"));
  return cross.Get();
}

QCursor CrossHairCursor() {
  if (const QPixmap* picture = crossCursImg()) return QCursor(*picture, 8, 8);
  return QCursor(Qt::CrossCursor);
}

}  // namespace qd
