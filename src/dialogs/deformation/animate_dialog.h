#pragma once
// AnimateDialog: the sheet of Model > Animate. Simple shear or pure shear
// frames, their number and increment, and one of three speeds. Okay stores
// the frame's parameters in the model, sets the main window's timer period
// and starts the animation; the timer's ticks apply the frames. Okay and
// Cancel both hide the sheet: it is filled from the model once, when built,
// and keeps what the user leaves in it.

#include <QPointer>

#include "dialogs/sheet_dialog.h"
#include "model/model_state.h"

namespace qd {

class Window1;

class AnimateDialog : public SheetDialog {
  Q_OBJECT

 public:
  static const QString kRefusal;

  // Timer periods of the three speeds, in milliseconds.
  static constexpr int kSlowMs = 200;
  static constexpr int kMediumMs = 80;
  static constexpr int kFastMs = 30;

  static AnimateDialog& Named(ModelState& model, Window1& window);
  static AnimateDialog* Existing();

  QLabel* Label5 = nullptr;
  QGroupBox* GroupBox1 = nullptr;        // "Deformation"
  QRadioButton* RadioButton2 = nullptr;  // "Pure Shear:"
  QRadioButton* RadioButton1 = nullptr;  // "Simple Shear:"
  QLineEdit* TextField3 = nullptr;       // pure: steps
  QLineEdit* TextField1 = nullptr;       // simple: steps
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* TextField4 = nullptr;       // pure: horizontal extension of a frame
  QLabel* Label1 = nullptr;
  QLineEdit* TextField2 = nullptr;       // simple: angular shear of a frame, degrees
  QGroupBox* GroupBox2 = nullptr;        // "Speed"
  QRadioButton* RadioButton3 = nullptr;  // "slow"
  QRadioButton* RadioButton4 = nullptr;  // "medium"
  QRadioButton* RadioButton5 = nullptr;  // "fast"

 protected:
  void PushButton1_Action() override;
  void PushButton2_Action() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AnimateDialog(ModelState& model, Window1& window);

  void Event_Open();

  ModelState& model_;
  Window1& window_;
};

}  // namespace qd
