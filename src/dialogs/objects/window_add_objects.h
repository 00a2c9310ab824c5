#pragma once
// Window_AddObjects: the sheet of Model > Add Objects. The user ticks the
// objects (box, circle, triangle, lines) and types up to four line angles.
// Okay records the choice (AddObjects in the model), puts the model into
// placing mode, shows the drag prompt and brings the main window forward; the
// next drag on the plot canvas places the objects. Okay and Cancel hide the
// sheet: it is never closed and keeps its ticks and texts for the whole run.

#include <QPointer>

#include "dialogs/sheet_dialog.h"
#include "model/model_state.h"

class QCheckBox;

namespace qd {

class Window1;

class Window_AddObjects : public SheetDialog {
  Q_OBJECT

 public:
  static Window_AddObjects& Named(ModelState& model, Window1& window);
  static Window_AddObjects* Existing();

  // Shown when a line angle does not read as a finite number.
  static const QString kAngleRefusal;

  QLabel* Label5 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Box"
  QCheckBox* CheckBox2 = nullptr;  // "Circle", ticked at design
  QCheckBox* CheckBox3 = nullptr;  // "Triangle"
  QLabel* Label6 = nullptr;        // "angle"
  QCheckBox* CheckBox4 = nullptr;  // "Lines"
  QLabel* Label1 = nullptr;
  QLineEdit* TextField1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* TextField2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* TextField3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* TextField4 = nullptr;
  QLabel* Label7 = nullptr;

 protected:
  void PushButton1_Action() override;
  void PushButton2_Action() override;

 private:
  Window_AddObjects(ModelState& model, Window1& window);

  ModelState& model_;
  Window1& window_;
};

}  // namespace qd
