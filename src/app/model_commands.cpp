/*
 * Binds the Model menu's item names to functions that open their sheets or act directly, reaching
 * the model and main window through App. Most commands pass ModelMenuAllows first; it can refuse
 * with a message and, when there are no objects, open the Add Objects sheet in place of the
 * refused command. Each command returns true when it went on and false when it was refused or
 * declined.
 */
#include "app/model_commands.h"

#include <QTabWidget>

#include "app/app.h"
#include "ui_platform/seam.h"
#include "dialogs/deformation/animate_dialog.h"
#include "dialogs/deformation/define_general_shear.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "dialogs/objects/rescale_dialog.h"
#include "dialogs/objects/rotate_dialog.h"
#include "dialogs/objects/window_add_objects.h"
#include "main_window/window1.h"
#include "model/finite_step.h"
#include "model/revert.h"
#include "model/single_step.h"

namespace qd {

using namespace model_commands;

namespace {

// A command that shows its sheet, after the Model menu's refusals.
template <typename Sheet>
bool ShowModelSheet(App& app) {
  // Sheet must offer a static Named(ModelState&, Window1&) returning an object with ShowSheet;
  // true here means only that the sheet was shown.
  if (!ModelMenuAllows(app)) return false;
  Sheet::Named(app.Model(), app.MainWindow()).ShowSheet();
  return true;
}

}  // namespace

void RegisterModelCommands(App& app) {
  CommandTable& commands = app.Commands();
  // The lambdas keep a raw pointer, so app must outlive every handler registered in its command
  // table.
  App* a = &app;
  commands.Register(QStringLiteral("ModelAddObjects"), [a] { return ModelAddObjects_Action(*a); });
  commands.Register(QStringLiteral("ModelRotateObjects"), [a] { return ModelRotateObjects_Action(*a); });
  commands.Register(QStringLiteral("ModelRescaleObjects"), [a] { return ModelRescaleObjects_Action(*a); });
  commands.Register(QStringLiteral("ModelReverttoUndeformed"), [a] { return ModelReverttoUndeformed_Action(*a); });
  commands.Register(QStringLiteral("ModelPureShear"), [a] { return ModelPureShear_Action(*a); });
  commands.Register(QStringLiteral("ModelSimpleShear"), [a] { return ModelSimpleShear_Action(*a); });
  commands.Register(QStringLiteral("ModelGeneralShear"), [a] { return ModelGeneralShear_Action(*a); });
  commands.Register(QStringLiteral("ModelAnnimate"), [a] { return ModelAnnimate_Action(*a); });
  commands.Register(QStringLiteral("ModelRepeatwithPreviousParams"),
                    [a] { return ModelRepeatwithPreviousParams_Action(*a); });
}

bool ModelMenuAllows(App& app) {
  const ModelState& m = app.Model();
  // The drag check comes before the object check, so during a pending drag only kMustDrag is
  // shown.
  if (m.draggingObjects) {
    Seam().Message(kMustDrag);
    return false;
  }
  if (!m.HasObjects()) {
    Seam().Message(kNoObjects);
    // Add Objects is opened in place of the refused command, yet false is still returned because
    // the command itself did not run.
    ModelAddObjects_Action(app);
    return false;
  }
  return true;
}

bool ModelAddObjects_Action(App& app) {
  Window_AddObjects::Named(app.Model(), app.MainWindow()).ShowSheet();
  return true;
}

bool ModelRotateObjects_Action(App& app) { return ShowModelSheet<RotateDialog>(app); }

bool ModelRescaleObjects_Action(App& app) { return ShowModelSheet<RescaleDialog>(app); }

bool ModelReverttoUndeformed_Action(App& app) {
  if (!ModelMenuAllows(app)) return false;
  Window1& window = app.MainWindow();
  // The Plot tab shows whatever the answer: the revert is seen there.
  window.TabPanel1->setCurrentIndex(0);
  // A declined confirmation leaves the Plot tab showing but the model unchanged.
  if (!Seam().ConfirmCaution(kRevertQuestion, kRevertExplanation)) return false;
  RevertModel(app.Model(), window);
  // The plot is repainted after the revert so that it shows the reverted model.
  window.InvalidatePlot();
  return true;
}

bool ModelPureShear_Action(App& app) { return ShowModelSheet<DefinePureShear>(app); }

bool ModelSimpleShear_Action(App& app) { return ShowModelSheet<DefineSimpleShear>(app); }

bool ModelGeneralShear_Action(App& app) { return ShowModelSheet<DefineGeneralShear>(app); }

bool ModelAnnimate_Action(App& app) { return ShowModelSheet<AnimateDialog>(app); }

bool ModelRepeatwithPreviousParams_Action(App& app) {
  // Repeat skips ModelMenuAllows. RepeatPreviousStep gives its own outcome, and every result
  // except Applied is explained in a message.
  switch (RepeatPreviousStep(app.Model(), app.MainWindow())) {
    case RepeatResult::Applied: return true;
    case RepeatResult::Refused: Seam().Message(kRepeatRefused); return false;
    case RepeatResult::Overflow: Seam().Message(QString::fromUtf8(kStepOverflowMessage)); return false;
    // A key that silently does nothing reads as broken: say why, and how to
    // define a step. While objects wait to be dragged out this is the reason
    // too; the step commands it points to then ask for the drag.
    case RepeatResult::NothingToRepeat: Seam().Message(kNothingToRepeat); return false;
  }
  // Reached only for a RepeatResult value outside the four handled cases.
  return false;
}

}  // namespace qd
