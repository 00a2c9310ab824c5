#include "dialogs/deformation/define_general_shear.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "ui_platform/seam.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "main_window/window1.h"
#include "model/shear_steps.h"
#include "model/single_step.h"

namespace qd {

namespace {

QPointer<DefineGeneralShear> g_instance;

}  // namespace

const QString DefineGeneralShear::kRefusal = QStringLiteral(
    "That general shear cannot be applied: the horizontal stretch must be greater than 0 and every value a "
    "finite number. Enter a different number.");

DefineGeneralShear& DefineGeneralShear::Named(ModelState& model, Window1& window) {
  if (!LiveSheet(g_instance)) g_instance = new DefineGeneralShear(model, window);
  return *g_instance;
}

DefineGeneralShear* DefineGeneralShear::Existing() { return LiveSheet(g_instance); }

DefineGeneralShear::DefineGeneralShear(ModelState& model, Window1& window)
    : SheetDialog(&window, QStringLiteral("DefineGeneralShear"), QStringLiteral("Define General Shear"), 353,
                  452, false),
      model_(model),
      window_(window) {
  Label1 = MakeLabel("Label1",
                     QStringLiteral("Define the general shear deformation to apply to the objects. You can only "
                                    "apply a horizontal shear. Positive angular shear or shear strain is right "
                                    "lateral shear."),
                     QRect(20, 24, 313, 70), true);
  GroupBox2 = MakeGroup("GroupBox2", QStringLiteral("Pure Shear"), QRect(20, 106, 313, 94), true, false);
  RadioButton3 = MakeRadio("RadioButton3", QStringLiteral("Horizontal stretch:"), Within(GroupBox2, 52, 136, 157, 20),
                           GroupBox2);
  TextField3 = MakeField("TextField3", Within(GroupBox2, 221, 135, 80, 22), GroupBox2);
  RadioButton4 = MakeRadio("RadioButton4", QStringLiteral("Vertical stretch:"), Within(GroupBox2, 52, 167, 157, 20),
                           GroupBox2);
  TextField4 = MakeField("TextField4", Within(GroupBox2, 221, 166, 80, 22), GroupBox2);
  GroupBox1 = MakeGroup("GroupBox1", QStringLiteral("Simple Shear"), QRect(20, 212, 313, 188), true, false);
  RadioButton1 = MakeRadio("RadioButton1", QStringLiteral("Angular shear:"), Within(GroupBox1, 52, 241, 123, 20),
                           GroupBox1);
  TextField1 = MakeField("TextField1", Within(GroupBox1, 221, 240, 80, 22), GroupBox1);
  RadioButton2 = MakeRadio("RadioButton2", QStringLiteral("Shear strain:"), Within(GroupBox1, 52, 273, 123, 20),
                           GroupBox1);
  TextField2 = MakeField("TextField2", Within(GroupBox1, 221, 271, 80, 22), GroupBox1);
  GroupBox3 = MakeGroup("GroupBox3", QStringLiteral("Shear type"), Within(GroupBox1, 20, 309, 313, 91), false,
                        true, GroupBox1);
  RadioButton5 = MakeRadio("RadioButton5", QStringLiteral("pure, simple"), Within(GroupBox3, 52, 336, 100, 20),
                           GroupBox3);
  RadioButton6 = MakeRadio("RadioButton6", QStringLiteral("simple, pure"), Within(GroupBox3, 196, 336, 100, 20),
                           GroupBox3);
  RadioButton7 = MakeRadio("RadioButton7", QStringLiteral("effective shear strain"),
                           Within(GroupBox3, 52, 368, 158, 20), GroupBox3);
  CreateButtons(QRect(253, 412, 80, 20), QRect(20, 412, 80, 20));
  RadioButton3->setChecked(true);
  RadioButton1->setChecked(true);
  // Only the captions of the group boxes are styled.
  for (QGroupBox* box : {GroupBox1, GroupBox2, GroupBox3}) PlainContents(box);
  // The shear type box sits inside the simple shear box; explicit groups
  // keep the three choices apart, which radio buttons of nested parents
  // would not be on their own.
  for (const auto& buttons : {std::initializer_list<QRadioButton*>{RadioButton3, RadioButton4},
                              std::initializer_list<QRadioButton*>{RadioButton1, RadioButton2},
                              std::initializer_list<QRadioButton*>{RadioButton5, RadioButton6, RadioButton7}}) {
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QRadioButton* button : buttons) group->addButton(button);
  }

  QWidget* order[] = {PushButton1,  PushButton2,  RadioButton1, TextField1,   RadioButton2,
                      TextField2,   RadioButton5, RadioButton6, RadioButton7, RadioButton3,
                      TextField3,   RadioButton4, TextField4};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(TextField2, &QLineEdit::textChanged, this, [this] { TextField2_TextChange(); });
  connect(TextField1, &QLineEdit::textChanged, this, [this] { TextField1_TextChange(); });
  LinkInput(RadioButton2, TextField2);
  LinkInput(RadioButton1, TextField1);
  connect(RadioButton5, &QRadioButton::clicked, this, [this] { ShearTypeAction(ShearType::PureSimple); });
  connect(RadioButton6, &QRadioButton::clicked, this, [this] { ShearTypeAction(ShearType::SimplePure); });
  connect(RadioButton7, &QRadioButton::clicked, this, [this] { ShearTypeAction(ShearType::Effective); });
  connect(TextField3, &QLineEdit::textChanged, this, [this] { StretchTextChange(); });
  LinkInput(RadioButton3, TextField3);
  LinkInput(RadioButton4, TextField4);
  connect(TextField4, &QLineEdit::textChanged, this, [this] { StretchTextChange(); });
  Event_Open();
}

void DefineGeneralShear::Event_Open() {
  DefineSimpleShear::ShowShear(SimpleShearFields(), model_.gam);
  FocusAll(TextField3);
  RadioButton5->setChecked(PS);
  RadioButton6->setChecked(SP);
  RadioButton7->setChecked(EF);
}

void DefineGeneralShear::showEvent(QShowEvent* event) {
  SheetDialog::showEvent(event);
  Event_Activate();
}

// The cursor goes where the next keystroke is meant to go: the field of the
// stretch chosen, which keeps its choice from the last showing.
void DefineGeneralShear::Event_Activate() { FocusAll(StretchInput()); }

void DefineGeneralShear::StretchTextChange() {
  // The input rewrites the other field with its reciprocal (area kept). An
  // empty input is no stretch at all, so the other field is emptied rather
  // than shown the reciprocal of 0.
  const auto follow = [](const QLineEdit* input, QLineEdit* other) {
    if (input->text().isEmpty())
      SetFieldText(other, QString());
    else
      SetFieldNumber(other, 1 / FieldValue(input));
  };
  if (RadioButton3->isChecked())
    follow(TextField3, TextField4);
  else if (RadioButton4->isChecked())
    follow(TextField4, TextField3);
}

QLineEdit* DefineGeneralShear::StretchInput() const { return RadioButton4->isChecked() ? TextField4 : TextField3; }

bool DefineGeneralShear::StretchEmpty() const { return StretchInput()->text().isEmpty(); }

void DefineGeneralShear::TextField1_TextChange() { DefineSimpleShear::AngleTextChange(SimpleShearFields()); }

// The two inputs share an exclusive button group, so one of them is always
// chosen.
void DefineGeneralShear::TextField2_TextChange() { DefineSimpleShear::StrainTextChange(SimpleShearFields()); }

ShearType DefineGeneralShear::FlagType() const {
  if (SP) return ShearType::SimplePure;
  if (EF) return ShearType::Effective;
  return ShearType::PureSimple;
}

void DefineGeneralShear::SetFlags(ShearType type) {
  PS = type == ShearType::PureSimple;
  SP = type == ShearType::SimplePure;
  EF = type == ShearType::Effective;
}

GeneralShearValues DefineGeneralShear::CalcShears() {
  const double gamma = DefineSimpleShear::EnteredShear(SimpleShearFields(), model_.gam);
  // No stretch typed means no pure shear, not the parameters of some earlier
  // step: the step is then the simple shear the sheet shows.
  const bool empty = StretchEmpty();
  const GeneralShearValues v = qd::CalcShears(gamma, empty ? 1.0 : FieldValue(TextField3),
                                              empty ? 1.0 : FieldValue(TextField4), FlagType());
  sx = v.sx;
  sy = v.sy;
  gammaPS = v.gammaPS;
  gammaSP = v.gammaSP;
  gammaEF = v.gammaEF;
  exValue = v.ex;
  eyValue = v.ey;
  gamValue = v.gam;
  return v;
}

void DefineGeneralShear::ShearTypeAction(ShearType type) {
  // All three readings of the shear as entered.
  const GeneralShearValues entered = CalcShears();
  // The click has chosen the type (its group is exclusive).
  if (FlagType() == type) return;
  SetFlags(type);
  // Show the same shear in the new reading; the fields' handlers keep the
  // angle and the strain consistent, whichever is the input. Without a
  // stretch the readings are one and the shear keeps its text as typed.
  if (!StretchEmpty()) {
    const double gamma = GammaOfType(entered, type);
    SetFieldNumber(TextField2, gamma);
    SetFieldNumber(TextField1, AngleFromShearStrain(gamma));
  }
  CalcShears();
  FocusAll(RadioButton1->isChecked() ? TextField1 : TextField2);
}

void DefineGeneralShear::PushButton1_Action() {
  // The type shown is the type computed with.
  if (RadioButton5->isChecked())
    SetFlags(ShearType::PureSimple);
  else if (RadioButton6->isChecked())
    SetFlags(ShearType::SimplePure);
  else if (RadioButton7->isChecked())
    SetFlags(ShearType::Effective);

  const GeneralShearValues v = CalcShears();
  // Refused before anything changes; the sheet stays up.
  if (!GeneralShearParamsValid(v.ex, v.gam) || !std::isfinite(v.ey)) {
    Seam().Message(kRefusal);
    FocusAll(StretchInput());
    return;
  }
  if (!GeneralStepKeepsFinite(model_, v.ex, v.gam)) {
    ShowOverflowRefusal();
    FocusAll(StretchInput());
    return;
  }
  model_.ex = v.ex;
  model_.ey = v.ey;
  model_.gam = v.gam;
  ApplySingleStep(model_, window_, StepKind::General);
  HideSheet();
}

void DefineGeneralShear::PushButton2_Action() { CloseSheet(); }

}  // namespace qd
