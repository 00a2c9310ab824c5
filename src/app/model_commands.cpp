#include "app/model_commands.h"

#include "app/app.h"
#include "app/seam.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/objects/window_add_objects.h"
#include "main_window/window1.h"

namespace qd {

using namespace model_commands;

void RegisterModelCommands(App& app) {
  CommandTable& commands = app.Commands();
  App* a = &app;
  commands.Register(QStringLiteral("ModelAddObjects"), [a] { return ModelAddObjects_Action(*a); });
  commands.Register(QStringLiteral("ModelPureShear"), [a] { return ModelPureShear_Action(*a); });
}

bool ModelMenuAllows(App& app) {
  const ModelState& m = app.Model();
  if (m.draggingObjects) {
    Seam().Message(kMustDrag);
    return false;
  }
  if (!m.HasObjects()) {
    Seam().Message(kNoObjects);
    Window_AddObjects::Named(app.Model(), app.MainWindow()).ShowSheet();
    return false;
  }
  return true;
}

bool ModelAddObjects_Action(App& app) {
  Window_AddObjects::Named(app.Model(), app.MainWindow()).ShowSheet();
  return true;
}

bool ModelPureShear_Action(App& app) {
  if (!ModelMenuAllows(app)) return false;
  DefinePureShear::Named(app.Model(), app.MainWindow()).ShowSheet();
  return true;
}

}  // namespace qd
