#pragma once
// RescaleDialog: the sheet of Model > Rescale Objects. Scales every object
// about the model centre by the percent typed, and the undeformed copies with
// them while "also rescale initial objects" is ticked. Not a deformation
// step: nothing is logged, and the stored lengths keep their old scale.

#include <QPointer>

#include "dialogs/objects/object_transform_sheet.h"

namespace qd {

class RescaleDialog : public ObjectTransformSheet {
  Q_OBJECT

 public:
  // The message of a percent that cannot be applied (0, none, not finite,
  // or one that would take the objects out of range).
  static const QString kRefusal;

  static RescaleDialog& Named(ModelState& model, Window1& window);
  static RescaleDialog* Existing();

  QLabel* Label3 = nullptr;  // "%"

 private:
  RescaleDialog(ModelState& model, Window1& window);
};

}  // namespace qd
