#pragma once
// DefineSimpleShear: the sheet of Model > Simple Shear. The shear is typed as
// an angle in degrees or as a shear strain, linked by gamma = tan(psi); the
// radio button beside a field makes it the input. The exact angle "90" is
// refused while it is typed. Okay applies one horizontal simple shear step;
// Okay and Cancel both close the sheet.

#include <QPointer>

#include "dialogs/deformation/sheet_dialog.h"
#include "model/model_state.h"

namespace qd {

class Window1;

class DefineSimpleShear : public SheetDialog {
  Q_OBJECT

 public:
  // The refusal of the exact angle "90" (also the general shear dialog's).
  static const QString kNinetyDegrees;
  // The message of a shear strain that no step can apply.
  static const QString kRefusal;

  static DefineSimpleShear& Named(ModelState& model, Window1& window);
  static DefineSimpleShear* Existing();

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
  void RadioButton1_Action();
  void RadioButton2_Action();
  void TextField1_TextChange();
  void TextField2_TextChange();

  ModelState& model_;
  Window1& window_;
};

}  // namespace qd
