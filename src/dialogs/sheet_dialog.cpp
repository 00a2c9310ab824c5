/*
 * Implements the frame that every sheet shares. The constructor makes a window-modal dialog with
 * the requested size policy and title-bar buttons, and CreateButtons wires Okay and Cancel to the
 * subclass's two actions. HideSheet and CloseSheet both end the dialog through done, but only
 * CloseSheet sets discarded_, which LiveSheet reads to drop the instance. The Make helpers place
 * named controls at designed pixel positions, and the field helpers read and write numbers through
 * the platform's text routines.
 */
#include "dialogs/sheet_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/finite_step.h"
#include "platform/number_text.h"
#include "ui_platform/seam.h"

namespace qd {

SheetDialog::SheetDialog(QWidget* parent, const QString& objectName, const QString& title, int width,
                         int height, bool closeBox, Sizing sizing)
    : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(title);
  if (sizing == Sizing::Fixed) {
    setFixedSize(width, height);
  } else {
    resize(width, height);
    setMinimumSize(width, height);
  }
  setSizeGripEnabled(false);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) flags |= Qt::WindowCloseButtonHint;
  if (sizing == Sizing::Resizable) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setWindowModality(Qt::WindowModal);
}

void SheetDialog::ShowSheet() {
  const bool wasVisible = isVisible();
  // open() returns at once; raise is called only when the sheet was already up, to bring it
  // forward, and activateWindow gives it the keyboard in either case.
  open();
  if (wasVisible) raise();
  activateWindow();
}

void SheetDialog::CreateButtons(QRect okay, QRect cancel) {
  PushButton1 = new QPushButton(QStringLiteral("Okay"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setGeometry(okay);
  PushButton1->setDefault(true);
  PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
  PushButton2->setObjectName(QStringLiteral("PushButton2"));
  PushButton2->setGeometry(cancel);
  PushButton2->setAutoDefault(false);
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

// done(Rejected) only hides the dialog; the object and its field texts stay for the next
// ShowSheet.
void SheetDialog::HideSheet() { QDialog::done(QDialog::Rejected); }

void SheetDialog::CloseSheet() {
  // The flag makes LiveSheet treat the sheet as gone at once, and it stops reject from running
  // Cancel on a sheet that is only waiting for deletion.
  discarded_ = true;
  QDialog::done(QDialog::Rejected);
  deleteLater();
}

void SheetDialog::reject() {
  // QDialog::reject is not called: Cancel's action alone decides whether the sheet hides or
  // closes.
  if (!discarded_) PushButton2_Action();
}

QLabel* SheetDialog::MakeLabel(const char* name, const QString& text, QRect place, bool wrap, QWidget* parent) {
  auto* label = new QLabel(text, parent ? parent : this);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setWordWrap(wrap);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLineEdit* SheetDialog::MakeField(const char* name, QRect place, QWidget* parent) {
  auto* field = new QLineEdit(parent ? parent : this);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(place);
  return field;
}

QRadioButton* SheetDialog::MakeRadio(const char* name, const QString& caption, QRect place, QWidget* parent) {
  auto* radio = new QRadioButton(caption, parent ? parent : this);
  radio->setObjectName(QString::fromLatin1(name));
  radio->setGeometry(place);
  return radio;
}

QCheckBox* SheetDialog::MakeCheck(const char* name, const QString& caption, QRect place, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent ? parent : this);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  return box;
}

QGroupBox* SheetDialog::MakeGroup(const char* name, const QString& title, QRect place, bool bold, bool italic,
                                  QWidget* parent) {
  auto* box = new QGroupBox(title, parent ? parent : this);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  if (bold || italic) {
    QFont styled = font();
    styled.setBold(bold);
    styled.setItalic(italic);
    box->setFont(styled);
  }
  return box;
}

void SheetDialog::PlainContents(QGroupBox* box) {
  QFont plain = font();
  plain.setBold(false);
  plain.setItalic(false);
  // Only direct children are set, so a nested group box keeps its styled font and passes it on to
  // its own contents.
  for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QGroupBox*>(child)) child->setFont(plain);
}

QRect SheetDialog::Within(const QWidget* box, int left, int top, int width, int height) {
  // The box's offset from the window's top left; for example, a box at (30, 40) turns the designed
  // point (50, 60) into (20, 20).
  const QPoint origin = box->mapTo(box->window(), QPoint(0, 0));
  return QRect(left - origin.x(), top - origin.y(), width, height);
}

void SheetDialog::SetFieldText(QLineEdit* field, const QString& text) {
  // Example: writing "2.5" into a field that already shows "2.5" emits no textChanged, so a loop
  // of linked fields stops there.
  if (field->text() != text) field->setText(text);
}

void SheetDialog::SetFieldNumber(QLineEdit* field, double value) {
  SetFieldText(field, QString::fromStdString(NumberToText(value)));
}

double SheetDialog::FieldValue(const QLineEdit* field) { return ParseLenient(field->text().toStdString()); }

void SheetDialog::FocusAll(QLineEdit* field) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void SheetDialog::FocusOnChoice(QRadioButton* choice, QLineEdit* field) {
  connect(choice, &QRadioButton::clicked, this, [field](bool checked) {
    if (checked) FocusAll(field);
  });
}

void SheetDialog::LinkInput(QRadioButton* choice, QLineEdit* field) {
  FocusOnChoice(choice, field);
  connect(field, &QLineEdit::textEdited, this, [choice] {
    // setChecked emits no clicked, so the FocusOnChoice handler does not run, and the text is not
    // selected under the user's cursor.
    if (!choice->isChecked()) choice->setChecked(true);
  });
}

void SheetDialog::ShowOverflowRefusal() {
  Seam().Message(QString::fromUtf8(kStepOverflowMessage) + QStringLiteral(" Enter a smaller number."));
}

}  // namespace qd
