#pragma once
// The frame of the two sheets that move the whole model about its centre,
// Rotate Objects and Rescale Objects: a text, one number field with its
// caption, and a check box that takes the undeformed copies along. The field
// opens with its default number, focused and selected, so that typing
// replaces it. Okay reads the field leniently and the check box, moves the
// objects, repaints the plot and closes the sheet; a number the model cannot
// take is refused with a message and the sheet stays open for another.
// Cancel closes it untouched. A closed sheet is discarded, so every showing
// starts again from the design values.

#include <QRect>
#include <QString>

#include "dialogs/sheet_dialog.h"
#include "model/model_state.h"

class QCheckBox;

namespace qd {

class Window1;

class ObjectTransformSheet : public SheetDialog {
  Q_OBJECT

 public:
  QLabel* Label1 = nullptr;        // what the sheet does
  QLineEdit* TextField1 = nullptr; // the number
  QLabel* Label2 = nullptr;        // its caption
  QCheckBox* CheckBox1 = nullptr;  // also move the undeformed copies; on at design

 protected:
  // Moves the model by the number typed; false when the model refuses it.
  using Transform = bool (*)(ModelState& m, double value, bool alsoInitial);

  struct Design {
    const char* objectName;
    QString title;
    QString text;         // Label1
    QRect textPlace;
    QRect fieldPlace;     // TextField1
    QString caption;      // Label2
    QRect captionPlace;
    QString checkCaption; // CheckBox1
    QRect checkPlace;
    QString opening;      // the field's text at opening
    Transform transform;
    QString refusal;      // the message for a number refused
  };

  ObjectTransformSheet(ModelState& model, Window1& window, const Design& design);

  void PushButton1_Action() override;
  void PushButton2_Action() override;

 private:
  // Sets the field to the sheet's opening number, focused and selected.
  void Event_Open(const QString& opening);

  ModelState& model_;
  Window1& window_;
  Transform transform_;
  QString refusal_;
};

}  // namespace qd
