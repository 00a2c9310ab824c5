#pragma once
// DefineGeneralShear: the sheet of Model > General Shear. A pure shear at
// constant area (typed as the horizontal or the vertical stretch) combined
// with a horizontal simple shear (typed as an angle or a shear strain), read
// in one of three ways (the shear type). CalcShears turns the entries into
// the step's parameters; the type switch converts the shown shear so that the
// deformation stays the same. In each pair of linked fields the one whose
// radio button is chosen is the input; typing into the other chooses it.
//
// An empty stretch (the field of the chosen stretch radio holds no text) is
// no pure shear: the stretch reads as 1, the other stretch field is empty
// too, and Okay applies a simple shear of the shear shown. Under a stretch of
// 1 the three readings of the shear agree, so a type switch then converts
// nothing; it only chooses the type.
//
// Only Okay writes the model's ex, ey and gam: while the user types, and in
// the type switch, CalcShears computes into the sheet's own values, so a
// Cancel, a Repeat or a running animation never meets half-typed parameters.
// Okay hides the sheet, which keeps its entries; Cancel closes it.

#include <QPointer>

#include "dialogs/deformation/define_simple_shear.h"
#include "dialogs/sheet_dialog.h"
#include "model/model_state.h"
#include "model/strain_measures.h"

namespace qd {

class Window1;

class DefineGeneralShear : public SheetDialog {
  Q_OBJECT

 public:
  static const QString kRefusal;

  static DefineGeneralShear& Named(ModelState& model, Window1& window);
  static DefineGeneralShear* Existing();

  // Controls, in creation order.
  QLabel* Label1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;        // "Pure Shear"
  QRadioButton* RadioButton3 = nullptr;  // "Horizontal stretch:"
  QLineEdit* TextField3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;  // "Vertical stretch:"
  QLineEdit* TextField4 = nullptr;
  QGroupBox* GroupBox1 = nullptr;        // "Simple Shear"
  QRadioButton* RadioButton1 = nullptr;  // "Angular shear:"
  QLineEdit* TextField1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;  // "Shear strain:"
  QLineEdit* TextField2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;        // "Shear type"
  QRadioButton* RadioButton5 = nullptr;  // "pure, simple"
  QRadioButton* RadioButton6 = nullptr;  // "simple, pure"
  QRadioButton* RadioButton7 = nullptr;  // "effective shear strain"

  // The sheet's own properties.
  double gammaEF = 0;
  double gammaPS = 0;
  double gammaSP = 0;
  double sx = 0;
  double sy = 0;
  bool PS = true;
  bool SP = false;
  bool EF = false;

  // The parameters the entries give, computed by CalcShears; written to the
  // model only by Okay.
  double exValue = 0;
  double eyValue = 0;
  double gamValue = 0;

  // Computes the properties and the parameters from the entries and returns
  // them; an empty stretch reads as 1.
  GeneralShearValues CalcShears();

 protected:
  void PushButton1_Action() override;
  void PushButton2_Action() override;
  void showEvent(QShowEvent* event) override;

 private:
  DefineGeneralShear(ModelState& model, Window1& window);

  void Event_Open();
  void Event_Activate();
  void TextField1_TextChange();
  void TextField2_TextChange();
  void StretchTextChange();  // TextField3 and TextField4 alike
  // The field of the chosen stretch, and whether it holds no text.
  QLineEdit* StretchInput() const;
  bool StretchEmpty() const;
  void ShearTypeAction(ShearType type);
  ShearType FlagType() const;
  void SetFlags(ShearType type);
  // The simple shear part, which behaves as the simple shear sheet does.
  DefineSimpleShear::ShearFields SimpleShearFields() const {
    return {RadioButton1, TextField1, RadioButton2, TextField2};
  }

  ModelState& model_;
  Window1& window_;
};

}  // namespace qd
