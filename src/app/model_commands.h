#pragma once
// The Model menu's commands: Add Objects and Pure Shear. RegisterModelCommands
// binds them to their items, which makes the items available; the other
// commands have no handler yet.
//
// Every command but Add Objects and Repeat first applies the Model menu's
// refusals: none while objects wait to be dragged out, none without objects
// (then Add Objects is offered).

#include <QString>

namespace qd {

class App;

namespace model_commands {
inline const QString kMustDrag = QStringLiteral("You must drag to add the objects before doing anything else!");
inline const QString kNoObjects = QStringLiteral("You need to enter some objects first!");
}  // namespace model_commands

void RegisterModelCommands(App& app);

// The Model menu's refusals; true when the command may go on.
bool ModelMenuAllows(App& app);

bool ModelAddObjects_Action(App& app);
bool ModelPureShear_Action(App& app);

}  // namespace qd
