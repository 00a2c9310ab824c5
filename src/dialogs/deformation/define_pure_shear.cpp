#include "dialogs/deformation/define_pure_shear.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "ui_platform/seam.h"
#include "main_window/window1.h"
#include "model/shear_steps.h"
#include "model/single_step.h"
#include "model/strain_measures.h"

namespace qd {

namespace {
QPointer<DefinePureShear> g_instance;
}

const QString DefinePureShear::kRefusal = QStringLiteral(
    "That pure shear cannot be applied: a stretch or quadratic elongation of 0, an extension of -1, a "
    "negative quadratic elongation or a number out of range would destroy the objects. Enter a different "
    "number.");

DefinePureShear& DefinePureShear::Named(ModelState& model, Window1& window) {
  if (!LiveSheet(g_instance)) g_instance = new DefinePureShear(model, window);
  return *g_instance;
}

DefinePureShear* DefinePureShear::Existing() { return LiveSheet(g_instance); }

DefinePureShear::DefinePureShear(ModelState& model, Window1& window)
    : SheetDialog(&window, QStringLiteral("DefinePureShear"), QStringLiteral("Define Pure Shear"), 335, 323,
                  false),
      model_(model),
      window_(window) {
  // Created in the designed order, which is also the focus order.
  CreateButtons(QRect(235, 283, 80, 20), QRect(20, 283, 80, 20));
  Label1 = MakeLabel("Label1", QStringLiteral("Define the pure shear deformation to apply to the objects."),
                     QRect(20, 24, 295, 38), true);
  RadioButton[1] = MakeRadio("RadioButton1", QStringLiteral("Horizontal extension"), QRect(43, 75, 157, 20));
  RadioButton[2] = MakeRadio("RadioButton2", QStringLiteral("Vertical extension:"), QRect(43, 107, 157, 20));
  TextField[1] = MakeField("TextField1", QRect(212, 74, 80, 22));
  TextField[2] = MakeField("TextField2", QRect(212, 105, 80, 22));
  TextField[3] = MakeField("TextField3", QRect(212, 139, 80, 22));
  RadioButton[3] = MakeRadio("RadioButton3", QStringLiteral("Horzontal stretch:"), QRect(43, 141, 157, 20));
  TextField[4] = MakeField("TextField4", QRect(212, 171, 80, 22));
  RadioButton[4] = MakeRadio("RadioButton4", QStringLiteral("Vertical stretch:"), QRect(43, 172, 157, 20));
  TextField[5] = MakeField("TextField5", QRect(212, 204, 80, 22));
  RadioButton[5] = MakeRadio("RadioButton5", QStringLiteral("Hz. quadratic elong:"), QRect(43, 206, 157, 20));
  TextField[6] = MakeField("TextField6", QRect(212, 238, 80, 22));
  RadioButton[6] = MakeRadio("RadioButton6", QStringLiteral("Vt. quadratic elong:"), QRect(43, 239, 157, 20));
  RadioButton[1]->setChecked(true);

  QWidget* order[] = {PushButton1,    PushButton2,    RadioButton[1], RadioButton[2], TextField[1],
                      TextField[2],   TextField[3],   RadioButton[3], TextField[4],   RadioButton[4],
                      TextField[5],   RadioButton[5], TextField[6],   RadioButton[6]};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Handlers are bound only now: building runs none of them.
  for (int k = 1; k <= 6; ++k) {
    // Choosing another input recomputes nothing: typing replaces the field.
    LinkInput(RadioButton[k], TextField[k]);
    connect(TextField[k], &QLineEdit::textChanged, this, [this, k] { TextField_TextChange(k); });
  }
  Event_Open();
}

void DefinePureShear::Event_Open() {
  // Each write raises its field's handler: the first derives the other five
  // from the input, the later ones are rewritten from it.
  SetFieldNumber(TextField[1], model_.ex);
  SetFieldNumber(TextField[2], model_.ey);
  SetFieldNumber(TextField[3], 1 + model_.ex);
  SetFieldNumber(TextField[4], 1 + model_.ey);
  SetFieldNumber(TextField[5], std::pow(1 + model_.ex, 2));
  SetFieldNumber(TextField[6], std::pow(1 + model_.ey, 2));
  FocusAll(TextField[1]);
}

int DefinePureShear::SelectedMeasure() const {
  for (int k = 1; k <= 6; ++k)
    if (RadioButton[k]->isChecked()) return k;
  return 0;
}

void DefinePureShear::TextField_TextChange(int k) {
  const int input = SelectedMeasure();
  if (input == 0) return;
  const auto values = LinkedPureMeasures(input, FieldValue(TextField[input]));
  if (input == k) {
    for (int other = 1; other <= 6; ++other)
      if (other != k) SetFieldNumber(TextField[other], values[other]);
  } else {
    // Not the input, so written by this cascade (a user's edit has made its
    // field the input): show again the value derived from the input. Written
    // a second time it is the same text, which ends the cascade.
    SetFieldNumber(TextField[k], values[k]);
  }
}

void DefinePureShear::PushButton1_Action() {
  const int k = SelectedMeasure();
  if (k == 0) return;
  const Extensions e = PureShearFromMeasure(k, FieldValue(TextField[k]));
  if (!PureShearParamsValid(e.ex, e.ey)) {
    // Nothing changes and the sheet stays up for another number.
    Seam().Message(kRefusal);
    FocusAll(TextField[k]);
    return;
  }
  if (!PureStepKeepsFinite(model_, e.ex, e.ey)) {
    ShowOverflowRefusal();
    FocusAll(TextField[k]);
    return;
  }
  model_.ex = e.ex;
  model_.ey = e.ey;
  ApplySingleStep(model_, window_, StepKind::Pure);
  CloseSheet();
}

void DefinePureShear::PushButton2_Action() { CloseSheet(); }

}  // namespace qd
