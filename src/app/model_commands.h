#pragma once
// The Model menu's commands: Add Objects, Rotate Objects, Rescale Objects,
// Revert to Undeformed, Pure Shear, Simple Shear, General Shear, Animate and
// Repeat with Previous Params. RegisterModelCommands binds them to their
// items, which makes the items available.
//
// Every one of them is dispatched only after a running animation has ended
// (menu_table.h), so its dialog never shows while frames go on.
//
// Every command but Add Objects and Repeat first applies the Model menu's
// refusals: none while objects wait to be dragged out, none without objects
// (then Add Objects is offered). Repeat says so when no step was defined yet.

#include <QString>

namespace qd {

class App;

namespace model_commands {
inline const QString kMustDrag = QStringLiteral("You must drag to add the objects before doing anything else!");
inline const QString kNoObjects = QStringLiteral("You need to enter some objects first!");
inline const QString kRevertQuestion =
    QStringLiteral("Are you sure you want to revert the model to its undeformed state?");
inline const QString kRevertExplanation = QStringLiteral("you will lose the record of line lengths in the Info Tab");
// Repeat before any step was defined: after start-up, or after opening a
// model file, which keeps only whether its last step was a pure shear.
inline const QString kNothingToRepeat = QStringLiteral(
    "There is no step to repeat yet: apply a Pure Shear, Simple Shear or General Shear step from the Model menu "
    "first!");
inline const QString kRepeatRefused = QStringLiteral(
    "The previous parameters cannot be applied again: they give a stretch of 0 or less, or a number that is "
    "not finite.");
}  // namespace model_commands

void RegisterModelCommands(App& app);

// The Model menu's refusals; true when the command may go on.
bool ModelMenuAllows(App& app);

bool ModelAddObjects_Action(App& app);
bool ModelRotateObjects_Action(App& app);
bool ModelRescaleObjects_Action(App& app);
bool ModelReverttoUndeformed_Action(App& app);
bool ModelPureShear_Action(App& app);
bool ModelSimpleShear_Action(App& app);
bool ModelGeneralShear_Action(App& app);
bool ModelAnnimate_Action(App& app);
bool ModelRepeatwithPreviousParams_Action(App& app);

}  // namespace qd
