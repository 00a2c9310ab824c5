/*
 * Builds the single Add Objects sheet and acts on its choice. Okay gathers the four ticks and four
 * angle texts into an ObjectChoice and refuses it when an angle does not read as finite. Otherwise
 * it stops the animation, records the choice with AddObjects, hides the sheet and brings up the
 * drag prompt over the main window. Both buttons only hide the sheet, so LiveSheet keeps returning
 * the same instance with its ticks and texts.
 */
#include "dialogs/objects/window_add_objects.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/objects/window_waiting_for_drag.h"
#include "main_window/window1.h"
#include "model/add_objects.h"

#include "ui_platform/design_font.h"
#include "ui_platform/seam.h"

namespace qd {

namespace {
QPointer<Window_AddObjects> g_instance;
}

const QString Window_AddObjects::kAngleRefusal = QStringLiteral(
    "That line angle cannot be used: it is not a finite number of degrees. Enter a different angle.");

Window_AddObjects& Window_AddObjects::Named(ModelState& model, Window1& window) {
  if (!LiveSheet(g_instance)) g_instance = new Window_AddObjects(model, window);
  return *g_instance;
}

Window_AddObjects* Window_AddObjects::Existing() { return LiveSheet(g_instance); }

Window_AddObjects::Window_AddObjects(ModelState& model, Window1& window)
    : SheetDialog(&window, QStringLiteral("Window_AddObjects"), QStringLiteral("Add Objects"), 296, 312, false),
      model_(model),
      window_(window) {
  // Label6 and Label7 share this smaller font, derived by DesignFont from the dialog's own font.
  const QFont small = DesignFont(font(), 11);
  Label5 = MakeLabel("Label5", QStringLiteral("Select the objects to be drawn and deformed"), QRect(20, 6, 256, 33),
                     true);
  CheckBox1 = MakeCheck("CheckBox1", QStringLiteral("Box"), QRect(20, 51, 80, 20));
  CheckBox2 = MakeCheck("CheckBox2", QStringLiteral("Circle"), QRect(108, 51, 80, 20));
  CheckBox2->setChecked(true);
  CheckBox3 = MakeCheck("CheckBox3", QStringLiteral("Triangle"), QRect(196, 51, 80, 20));
  Label6 = MakeLabel("Label6", QStringLiteral("angle"), QRect(196, 75, 80, 20), false);
  Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label6->setFont(small);
  CheckBox4 = MakeCheck("CheckBox4", QStringLiteral("Lines"), QRect(20, 97, 80, 20));
  Label1 = MakeLabel("Label1", QStringLiteral("line #1:"), QRect(124, 97, 54, 20), false);
  TextField1 = MakeField("TextField1", QRect(196, 94, 80, 22));
  Label2 = MakeLabel("Label2", QStringLiteral("line #2:"), QRect(125, 125, 54, 20), false);
  TextField2 = MakeField("TextField2", QRect(196, 124, 80, 22));
  Label3 = MakeLabel("Label3", QStringLiteral("line #3:"), QRect(124, 155, 54, 20), false);
  TextField3 = MakeField("TextField3", QRect(196, 154, 80, 22));
  Label4 = MakeLabel("Label4", QStringLiteral("line #4:"), QRect(124, 185, 54, 20), false);
  TextField4 = MakeField("TextField4", QRect(196, 185, 80, 22));
  Label7 = MakeLabel("Label7",
                     QStringLiteral("after clicking Okay, the program will wait for you to drag the mouse across "
                                    "the screen to set the position and size of the objects"),
                     QRect(20, 217, 256, 43), true);
  Label7->setFont(small);
  CreateButtons(QRect(196, 272, 80, 20), QRect(20, 272, 80, 20));

  // The buttons are created after the other controls, so creation order alone would put them last;
  // this chain puts Okay and Cancel first, then the four ticks, then the four fields.
  QWidget* order[] = {PushButton1, PushButton2, CheckBox1,  CheckBox2,  CheckBox3,
                      CheckBox4,   TextField1,  TextField2, TextField3, TextField4};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void Window_AddObjects::PushButton1_Action() {
  ObjectChoice choice;
  choice.box = CheckBox1->isChecked();
  choice.circle = CheckBox2->isChecked();
  choice.triangle = CheckBox3->isChecked();
  choice.lines = CheckBox4->isChecked();
  QLineEdit* fields[] = {TextField1, TextField2, TextField3, TextField4};
  // The angles travel as raw text, and their reading is left to ObjectChoiceAnglesFinite.
  for (std::size_t i = 0; i < 4; ++i) choice.angleTexts[i] = fields[i]->text().toStdString();
  // Refused before anything changes (the animation runs on); the sheet
  // stays up with the angle to mend.
  if (!ObjectChoiceAnglesFinite(choice)) {
    Seam().Message(kAngleRefusal);
    // To find the field to mend, each text is tested alone as the first angle of a lines-only
    // choice, and the first one refused takes the focus with its text selected; if none fails
    // alone, no field takes the focus.
    for (std::size_t i = 0; i < 4; ++i) {
      ObjectChoice one;
      one.lines = true;
      one.angleTexts[0] = choice.angleTexts[i];
      if (!ObjectChoiceAnglesFinite(one)) {
        FocusAll(fields[i]);
        break;
      }
    }
    return;
  }

  // No tick may move the old objects once the model starts anew.
  window_.StopAnimation();
  AddObjects(model_, window_, choice);

  // The window-modal sheet is hidden first, so that the main window, where the drag must happen,
  // is no longer blocked by it.
  HideSheet();
  Window_WaitingForDrag::Named(window_).ShowPrompt();
  window_.show();
  window_.raise();
  window_.activateWindow();
  window_.InvalidatePlot();
}

void Window_AddObjects::PushButton2_Action() { HideSheet(); }

}  // namespace qd
