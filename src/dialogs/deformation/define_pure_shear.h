#pragma once
// DefinePureShear: the sheet of Model > Pure Shear. Six linked measures
// (horizontal and vertical extension, stretch and quadratic elongation), one
// of them chosen by its radio button as the input, or by typing into its
// field; every change of a field's text rewrites the other fields from the
// input (LinkedPureMeasures). Okay turns the input into ex and ey, area kept,
// and applies one pure shear step; Okay and Cancel both close the sheet, so
// each showing starts afresh from the model.

#include <QPointer>
#include <array>

#include "dialogs/sheet_dialog.h"
#include "model/model_state.h"

namespace qd {

class Window1;

class DefinePureShear : public SheetDialog {
  Q_OBJECT

 public:
  // The message of a measure that no step can apply.
  static const QString kRefusal;

  // The one instance, built (and filled from the model) when there is none.
  static DefinePureShear& Named(ModelState& model, Window1& window);
  static DefinePureShear* Existing();

  QLabel* Label1 = nullptr;
  // Element k (1..6): the radio button and field of measure k; element 0 unused.
  std::array<QRadioButton*, 7> RadioButton{};
  std::array<QLineEdit*, 7> TextField{};

 protected:
  void PushButton1_Action() override;
  void PushButton2_Action() override;

 private:
  DefinePureShear(ModelState& model, Window1& window);

  void Event_Open();
  void TextField_TextChange(int k);
  int SelectedMeasure() const;  // 1..6, 0 when none

  ModelState& model_;
  Window1& window_;
};

}  // namespace qd
