/*
 * Builds and runs the simple shear sheet: one instance, filled from the model's gam when it is
 * built. ShowShear, AngleTextChange, StrainTextChange and EnteredShear are static and work on any
 * ShearFields set, so the general shear sheet links its angle and strain the same way. A text
 * change in either field goes to these helpers, which rewrite the non-input field from the input.
 * Okay reads the input and checks it twice before writing gam and applying one simple shear step;
 * then the sheet closes.
 */
#include "dialogs/deformation/define_simple_shear.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui_platform/seam.h"
#include "main_window/window1.h"
#include "model/shear_steps.h"
#include "model/single_step.h"
#include "model/strain_measures.h"

namespace qd {

namespace {
// QPointer clears itself when the sheet is destroyed, so Named then builds a new one.
QPointer<DefineSimpleShear> g_instance;
}

const QString DefineSimpleShear::kNinetyDegrees =
    QStringLiteral("90 degrees will give you infinite shear. Enter a different number.");

const QString DefineSimpleShear::kRefusal = QStringLiteral(
    "That shear cannot be applied: its shear strain is not a finite number. Enter a different number.");

DefineSimpleShear& DefineSimpleShear::Named(ModelState& model, Window1& window) {
  if (!LiveSheet(g_instance)) g_instance = new DefineSimpleShear(model, window);
  return *g_instance;
}

DefineSimpleShear* DefineSimpleShear::Existing() { return LiveSheet(g_instance); }

DefineSimpleShear::DefineSimpleShear(ModelState& model, Window1& window)
    : SheetDialog(&window, QStringLiteral("DefineSimpleShear"), QStringLiteral("Define Simple Shear"), 353, 216,
                  false),
      model_(model),
      window_(window) {
  CreateButtons(QRect(253, 176, 80, 20), QRect(20, 176, 80, 20));
  Label1 = MakeLabel("Label1",
                     QStringLiteral("Define the simple shear deformation to apply to the objects. You can only "
                                    "apply a horizontal shear. Positive angular shear or shear strain is right "
                                    "lateral shear."),
                     QRect(20, 24, 313, 70), true);
  RadioButton1 = MakeRadio("RadioButton1", QStringLiteral("Angular shear:"), QRect(41, 107, 123, 20));
  RadioButton2 = MakeRadio("RadioButton2", QStringLiteral("Shear strain:"), QRect(41, 139, 123, 20));
  TextField1 = MakeField("TextField1", QRect(210, 106, 80, 22));
  TextField2 = MakeField("TextField2", QRect(210, 137, 80, 22));
  RadioButton1->setChecked(true);

  setTabOrder(PushButton1, PushButton2);
  setTabOrder(PushButton2, RadioButton1);
  setTabOrder(RadioButton1, RadioButton2);
  setTabOrder(RadioButton2, TextField1);
  setTabOrder(TextField1, TextField2);

  // The handlers are connected only after both fields exist and the angle is checked as the input.
  // Event_Open then fills the fields through these handlers.
  LinkInput(RadioButton1, TextField1);
  LinkInput(RadioButton2, TextField2);
  connect(TextField1, &QLineEdit::textChanged, this, [this] { TextField1_TextChange(); });
  connect(TextField2, &QLineEdit::textChanged, this, [this] { TextField2_TextChange(); });
  Event_Open();
}

void DefineSimpleShear::ShowShear(const ShearFields& f, double gam) {
  // The angle first: its handler writes the strain; the strain written next
  // is rewritten from the angle as shown.
  SetFieldNumber(f.angle, AngleFromShearStrain(gam));
  SetFieldNumber(f.strain, gam);
}

void DefineSimpleShear::AngleTextChange(const ShearFields& f) {
  if (f.angleInput->isChecked()) {
    // Read as Okay would read it: "90.0", "-90", " 90abc" and "450" are all
    // the infinite shear the message names.
    if (AngleGivesInfiniteShear(FieldValue(f.angle))) {
      Seam().Message(kNinetyDegrees);
      SetFieldText(f.angle, QStringLiteral("0"));  // its handler writes the strain 0
      return;
    }
    // Example: with the angle as the input, typing 45 writes the strain tan(45°) = 1. That write
    // raises StrainTextChange, which writes the same strain again from the angle. The repeated
    // text ends the chain.
    SetFieldNumber(f.strain, ShearStrainFromAngle(FieldValue(f.angle)));
  } else if (f.strainInput->isChecked()) {
    SetFieldNumber(f.angle, AngleFromShearStrain(FieldValue(f.strain)));
  }
}

void DefineSimpleShear::StrainTextChange(const ShearFields& f) {
  if (f.strainInput->isChecked())
    SetFieldNumber(f.angle, AngleFromShearStrain(FieldValue(f.strain)));
  else if (f.angleInput->isChecked())
    SetFieldNumber(f.strain, ShearStrainFromAngle(FieldValue(f.angle)));
}

// The fallback applies only when neither radio button is checked. Both sheets pass the model's gam
// here, so Okay then reapplies the current shear.
double DefineSimpleShear::EnteredShear(const ShearFields& f, double otherwise) {
  if (f.angleInput->isChecked()) return ShearStrainFromAngle(FieldValue(f.angle));
  if (f.strainInput->isChecked()) return FieldValue(f.strain);
  return otherwise;
}

// Filled once at build time. Later showings of an instance that still exists keep whatever the
// fields hold.
void DefineSimpleShear::Event_Open() {
  ShowShear(Fields(), model_.gam);
  FocusAll(TextField1);
}

void DefineSimpleShear::TextField1_TextChange() { AngleTextChange(Fields()); }

void DefineSimpleShear::TextField2_TextChange() { StrainTextChange(Fields()); }

void DefineSimpleShear::PushButton1_Action() {
  const double gam = EnteredShear(Fields(), model_.gam);
  // Both checks run before gam is written, so a refused value leaves the model unchanged and the
  // sheet stays up for another number.
  if (!SimpleShearParamsValid(gam)) {
    Seam().Message(kRefusal);
    return;
  }
  if (!SimpleStepKeepsFinite(model_, gam)) {
    ShowOverflowRefusal();
    return;
  }
  model_.gam = gam;
  ApplySingleStep(model_, window_, StepKind::Simple);
  CloseSheet();
}

void DefineSimpleShear::PushButton2_Action() { CloseSheet(); }

}  // namespace qd
