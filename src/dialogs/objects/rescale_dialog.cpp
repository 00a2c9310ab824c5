/*
 * Builds the single Rescale Objects sheet on the shared transform frame. It hands over its texts
 * and places, the opening percent 100, and RescaleObjects as the move that Okay applies. Named and
 * Existing both go through LiveSheet, so after Okay has closed and discarded the sheet, the next
 * request gets a fresh one.
 */
#include "dialogs/objects/rescale_dialog.h"

#include <QLabel>

#include "model/object_transforms.h"

namespace qd {

namespace {
QPointer<RescaleDialog> g_instance;
}

const QString RescaleDialog::kRefusal = QStringLiteral(
    "The objects cannot be rescaled by that percent: it must be a finite number other than 0, and the rescaled "
    "objects must neither collapse onto the centre nor lie beyond the numbers the program can hold. Enter a "
    "different percent.");

RescaleDialog& RescaleDialog::Named(ModelState& model, Window1& window) {
  if (!LiveSheet(g_instance)) g_instance = new RescaleDialog(model, window);
  return *g_instance;
}

RescaleDialog* RescaleDialog::Existing() { return LiveSheet(g_instance); }

RescaleDialog::RescaleDialog(ModelState& model, Window1& window)
    : ObjectTransformSheet(
          model, window,
          Design{"RescaleDialog", QStringLiteral("Rescale Objects"),
                 QStringLiteral("Enter the percent you wish to rescale the model by. A percent > 100 will enlarge "
                                "the model; one < 100 will shrink the model."),
                 QRect(20, 24, 313, 53), QRect(168, 89, 80, 22), QStringLiteral("Scale factor ="),
                 QRect(62, 90, 114, 20), QStringLiteral("also rescale initial objects"), QRect(62, 122, 186, 20),
                 QStringLiteral("100"), &RescaleObjects, kRefusal}) {
  // Only this sheet has a unit label beside its field, and it is built after the shared controls.
  Label3 = MakeLabel("Label3", QStringLiteral("%"), QRect(260, 90, 19, 20), false);
}

}  // namespace qd
