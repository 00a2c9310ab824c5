#pragma once
// DefineSimpleShear: the sheet of Model > Simple Shear. The shear is typed as
// an angle in degrees or as a shear strain, linked by gamma = tan(psi); the
// radio button beside a field makes it the input, and so does typing into
// the field: the other field follows what is typed. An angle that reads as a
// right angle (90, -90, 270, ...: an infinite shear) is refused while it is
// typed. Okay applies one horizontal simple shear step; Okay and Cancel both
// close the sheet.

#include <QPointer>

#include "dialogs/sheet_dialog.h"
#include "model/model_state.h"

namespace qd {

class Window1;

class DefineSimpleShear : public SheetDialog {
  Q_OBJECT

 public:
  // The refusal of a right angle (also the general shear dialog's).
  static const QString kNinetyDegrees;
  // The message of a shear strain that no step can apply.
  static const QString kRefusal;

  static DefineSimpleShear& Named(ModelState& model, Window1& window);
  static DefineSimpleShear* Existing();

  // An angle field (degrees) and a shear strain field linked by
  // gamma = tan(psi), each made the input by its radio button: this sheet's,
  // and the simple shear part of the general shear sheet, which behaves alike.
  struct ShearFields {
    QRadioButton* angleInput;
    QLineEdit* angle;
    QRadioButton* strainInput;
    QLineEdit* strain;
  };
  // Shows a shear strain in both fields.
  static void ShowShear(const ShearFields& f, double gam);
  // The handlers of a change of the angle's and of the strain's text: the
  // input rewrites the other field; a right angle typed as the angle is
  // refused and replaced by "0".
  static void AngleTextChange(const ShearFields& f);
  static void StrainTextChange(const ShearFields& f);
  // The shear strain the input field gives; `otherwise` when neither is the
  // input.
  static double EnteredShear(const ShearFields& f, double otherwise);

  QLabel* Label1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "Angular shear:", the input at design
  QRadioButton* RadioButton2 = nullptr;  // "Shear strain:"
  QLineEdit* TextField1 = nullptr;       // angle, degrees
  QLineEdit* TextField2 = nullptr;       // shear strain

 protected:
  void PushButton1_Action() override;
  void PushButton2_Action() override;

 private:
  DefineSimpleShear(ModelState& model, Window1& window);

  void Event_Open();
  void TextField1_TextChange();
  void TextField2_TextChange();
  ShearFields Fields() const { return {RadioButton1, TextField1, RadioButton2, TextField2}; }

  ModelState& model_;
  Window1& window_;
};

}  // namespace qd
