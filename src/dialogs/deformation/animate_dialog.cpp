/*
 * Manages a single Animate sheet over the main window. It collects a simple or pure shear
 * animation with its frame count, increment and speed, then writes it to the model and starts the
 * window's timer. Named reuses one live instance held in a guarded pointer. OK checks the setup
 * before anything changes, so a refused increment leaves both the model and the timer as they
 * were.
 */
#include "dialogs/deformation/animate_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ui_platform/seam.h"
#include "main_window/window1.h"
#include "model/strain_measures.h"
#include "platform/number_text.h"

#include "ui_platform/design_font.h"

namespace qd {

namespace {

// QPointer becomes null when the dialog is deleted, and LiveSheet is asked whether the held dialog
// can still be used.
QPointer<AnimateDialog> g_instance;

constexpr int kWidth = 396;
constexpr int kHeight = 314;

}  // namespace

const QString AnimateDialog::kRefusal = QStringLiteral(
    "That increment cannot be animated: it gives a stretch of 0 or a number that is not finite. Enter a "
    "different increment.");

AnimateDialog& AnimateDialog::Named(ModelState& model, Window1& window) {
  // The model and window are used only when a new dialog is built; a live one is returned as it
  // is, still bound to those it was built with.
  if (!LiveSheet(g_instance)) g_instance = new AnimateDialog(model, window);
  return *g_instance;
}

AnimateDialog* AnimateDialog::Existing() { return LiveSheet(g_instance); }

AnimateDialog::AnimateDialog(ModelState& model, Window1& window)
    : SheetDialog(&window, QStringLiteral("AnimateDialog"), QStringLiteral("Animate Dialog"), kWidth, kHeight,
                  true, Sizing::Resizable),
      model_(model),
      window_(window) {
  CreateButtons(QRect(296, 274, 80, 20), QRect(20, 274, 80, 20));
  Label5 = MakeLabel("Label5",
                     QStringLiteral("Enter the animation scenario that you want, in either simple or pure shear. "
                                    "Click the mouse in the screen if you want to terminate the animation early."),
                     QRect(20, 17, 362, 51), true);
  GroupBox1 = MakeGroup("GroupBox1", QStringLiteral("Deformation"), QRect(20, 80, 356, 109), true, false);
  RadioButton2 = MakeRadio("RadioButton2", QStringLiteral("Pure Shear:"), Within(GroupBox1, 28, 159, 109, 20),
                           GroupBox1);
  RadioButton1 = MakeRadio("RadioButton1", QStringLiteral("Simple Shear:"), Within(GroupBox1, 28, 127, 114, 20),
                           GroupBox1);
  TextField3 = MakeField("TextField3", Within(GroupBox1, 142, 160, 80, 22), GroupBox1);
  TextField1 = MakeField("TextField1", Within(GroupBox1, 142, 126, 80, 22), GroupBox1);
  Label2 = MakeLabel("Label2", QStringLiteral("# of Steps"), Within(GroupBox1, 147, 100, 70, 20), false, GroupBox1);
  Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3 = MakeLabel("Label3", QStringLiteral("degrees"), Within(GroupBox1, 317, 127, 51, 20), false, GroupBox1);
  Label4 = MakeLabel("Label4", QStringLiteral("Hz. ext."), Within(GroupBox1, 317, 160, 51, 20), false, GroupBox1);
  TextField4 = MakeField("TextField4", Within(GroupBox1, 234, 159, 80, 22), GroupBox1);
  Label1 = MakeLabel("Label1", QStringLiteral("Increment"), Within(GroupBox1, 239, 100, 70, 20), false, GroupBox1);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  TextField2 = MakeField("TextField2", Within(GroupBox1, 234, 125, 80, 22), GroupBox1);
  GroupBox2 = MakeGroup("GroupBox2", QStringLiteral("Speed"), QRect(20, 201, 356, 61), false, false);
  RadioButton3 = MakeRadio("RadioButton3", QStringLiteral("slow"), Within(GroupBox2, 49, 229, 72, 20), GroupBox2);
  RadioButton4 = MakeRadio("RadioButton4", QStringLiteral("medium"), Within(GroupBox2, 159, 229, 79, 20), GroupBox2);
  RadioButton5 = MakeRadio("RadioButton5", QStringLiteral("fast"), Within(GroupBox2, 287, 229, 52, 20), GroupBox2);

  // Only the caption of the deformation group is bold; the units beside the
  // fields are the plain font, smaller.
  PlainContents(GroupBox1);
  {
    const QFont small = DesignFont(Label3->font(), 11);
    Label3->setFont(small);
    Label4->setFont(small);
  }

  FocusOnChoice(RadioButton2, TextField3);
  FocusOnChoice(RadioButton1, TextField1);
  Event_Open();
}

void AnimateDialog::Event_Open() {
  // The dialog opens on the kind of the model's shear. Pure shear fills the step count and the
  // extension; simple shear fills the step count and the angle converted from model_.gam by
  // AngleFromShearStrain.
  if (model_.pureShear) {
    RadioButton2->setChecked(true);
    TextField3->setText(QString::fromStdString(IntToText(model_.nFrames)));
    SetFieldNumber(TextField4, model_.ex);
    FocusAll(TextField3);
  } else {
    RadioButton1->setChecked(true);
    TextField1->setText(QString::fromStdString(IntToText(model_.nFrames)));
    SetFieldNumber(TextField2, AngleFromShearStrain(model_.gam));
    FocusAll(TextField1);
  }
  // Only a 100 ms interval preselects medium; any other interval leaves the speed buttons as they
  // are.
  if (window_.Timer1->interval() == 100) RadioButton4->setChecked(true);
}

void AnimateDialog::resizeEvent(QResizeEvent* event) {
  SheetDialog::resizeEvent(event);
  // The buttons keep to the bottom corners; everything else to the top left.
  PushButton2->move(20, height() - (kHeight - 274));
  PushButton1->move(width() - (kWidth - 296), height() - (kHeight - 274));
}

void AnimateDialog::PushButton1_Action() {
  AnimationSetup setup;
  // Simple shear is checked first; when neither radio button is chosen, the button does nothing.
  if (RadioButton1->isChecked())
    setup = SimpleShearAnimation(FieldValue(TextField1), FieldValue(TextField2));
  else if (RadioButton2->isChecked())
    setup = PureShearAnimation(FieldValue(TextField3), FieldValue(TextField4));
  else
    return;
  // An increment no frame can apply starts nothing.
  if (!AnimationSetupValid(setup)) {
    Seam().Message(kRefusal);
    return;
  }
  ApplyAnimationSetup(model_, setup);
  // When no speed button is checked, the timer keeps its previous interval.
  if (RadioButton3->isChecked())
    window_.Timer1->setInterval(kSlowMs);
  else if (RadioButton4->isChecked())
    window_.Timer1->setInterval(kMediumMs);
  else if (RadioButton5->isChecked())
    window_.Timer1->setInterval(kFastMs);
  HideSheet();
  window_.StartAnimation();
}

// Cancel hides the sheet without reading the fields or touching the model.
void AnimateDialog::PushButton2_Action() { HideSheet(); }

}  // namespace qd
