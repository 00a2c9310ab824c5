#include "dialogs/objects/object_transform_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main_window/window1.h"
#include "ui_platform/seam.h"

namespace qd {

ObjectTransformSheet::ObjectTransformSheet(ModelState& model, Window1& window, const Design& design)
    : SheetDialog(&window, QString::fromLatin1(design.objectName), design.title, 353, 205, false),
      model_(model),
      window_(window),
      transform_(design.transform),
      refusal_(design.refusal) {
  // Creation order is the tab order: Okay, Cancel, the field, the check box.
  CreateButtons(QRect(253, 165, 80, 20), QRect(20, 165, 80, 20));
  Label1 = MakeLabel("Label1", design.text, design.textPlace, true);
  TextField1 = MakeField("TextField1", design.fieldPlace);
  Label2 = MakeLabel("Label2", design.caption, design.captionPlace, false);
  CheckBox1 = MakeCheck("CheckBox1", design.checkCaption, design.checkPlace);
  CheckBox1->setChecked(true);
  Event_Open(design.opening);
}

void ObjectTransformSheet::Event_Open(const QString& opening) {
  TextField1->setText(opening);
  FocusAll(TextField1);
}

void ObjectTransformSheet::PushButton1_Action() {
  if (!transform_(model_, FieldValue(TextField1), CheckBox1->isChecked())) {
    Seam().Message(refusal_);
    FocusAll(TextField1);
    return;
  }
  window_.InvalidatePlot();
  // The Mohr diagram measures the lines from the ellipse's long axis, which
  // turns with the objects; the Model menu may be used on that tab too.
  window_.InvalidateMohr();
  CloseSheet();
}

void ObjectTransformSheet::PushButton2_Action() { CloseSheet(); }

}  // namespace qd
