#pragma once
// RotateDialog: the sheet of Model > Rotate Objects. Turns every object about
// the model centre by the angle typed in degrees, clockwise positive on the
// screen, and the undeformed copies with them while "also rotate initial
// objects" is ticked. Not a deformation step: nothing is logged.

#include <QPointer>

#include "dialogs/objects/object_transform_sheet.h"

namespace qd {

class RotateDialog : public ObjectTransformSheet {
  Q_OBJECT

 public:
  // The message of an angle that cannot be applied.
  static const QString kRefusal;

  static RotateDialog& Named(ModelState& model, Window1& window);
  static RotateDialog* Existing();

 private:
  RotateDialog(ModelState& model, Window1& window);
};

}  // namespace qd
