/*
 * Builds the single Rotate Objects sheet on the shared transform frame, opening its field at 0 and
 * handing RotateObjects to Okay, with kRefusal shown whenever that call returns false.
 */
#include "dialogs/objects/rotate_dialog.h"

#include "model/object_transforms.h"

namespace qd {

namespace {
QPointer<RotateDialog> g_instance;
}

const QString RotateDialog::kRefusal = QStringLiteral(
    "The objects cannot be rotated by that angle: it is not a finite number, or the turned objects would lie "
    "beyond the numbers the program can hold. Enter a different angle.");

RotateDialog& RotateDialog::Named(ModelState& model, Window1& window) {
  // LiveSheet gives null both before the first showing and after Okay has closed the sheet, so
  // each such request builds a fresh sheet with the angle back at 0.
  if (!LiveSheet(g_instance)) g_instance = new RotateDialog(model, window);
  return *g_instance;
}

RotateDialog* RotateDialog::Existing() { return LiveSheet(g_instance); }

RotateDialog::RotateDialog(ModelState& model, Window1& window)
    : ObjectTransformSheet(
          model, window,
          Design{"RotateDialog", QStringLiteral("Rotate Objects"),
                 QStringLiteral("Define the vertical axis rotation of all the objects in the model. The rotation "
                                "is about the center point of the model. Clockwise positive looking at the screen."),
                 QRect(20, 24, 313, 70), QRect(189, 99, 80, 22), QStringLiteral("Rotation angle ="),
                 QRect(63, 100, 114, 20), QStringLiteral("also rotate initial objects"), QRect(63, 132, 186, 20),
                 QStringLiteral("0"), &RotateObjects, kRefusal}) {}

}  // namespace qd
