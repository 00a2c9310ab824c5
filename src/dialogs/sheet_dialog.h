#pragma once
// The frame every sheet of the program shares: a window-modal dialog over the
// main window, shown with open() so that the command that shows it returns at
// once; a fixed size; PushButton1 "Okay" the default button (Return) and
// PushButton2 "Cancel" the cancel button. Escape and the window's close
// button both mean Cancel.
//
// Each sheet class has at most one instance, reached through its own static
// accessor (naming it creates it). A sheet is either hidden after use, and
// then keeps its fields for the next showing, or closed, which discards it:
// the accessor then builds a fresh one with its design values, even before
// the old one has actually been deleted.
//
//   auto& d = DefinePureShear::Named(model, window);  // existing or new
//   d.ShowSheet();

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qd {

class SheetDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the sheet window-modal over its parent, or brings it forward.
  void ShowSheet();

  // Whether the sheet was closed (discarded); its accessor builds a new one.
  bool Discarded() const { return discarded_; }

  QPushButton* PushButton1 = nullptr;  // "Okay", default
  QPushButton* PushButton2 = nullptr;  // "Cancel"

 protected:
  // Fixed: the sheet keeps its designed size. Resizable: it may grow (never
  // below its designed size) and be minimised.
  enum class Sizing { Fixed, Resizable };

  // `closeBox`: whether the window offers a close button at all.
  SheetDialog(QWidget* parent, const QString& objectName, const QString& title, int width, int height,
              bool closeBox, Sizing sizing = Sizing::Fixed);

  virtual void PushButton1_Action() = 0;  // Okay
  virtual void PushButton2_Action() = 0;  // Cancel

  // Builds the two buttons at their designed places; call where the class's
  // creation order puts them.
  void CreateButtons(QRect okay, QRect cancel);

  // Hides the sheet; it keeps everything for its next showing.
  void HideSheet();
  // Closes the sheet: hidden, marked discarded and deleted later.
  void CloseSheet();

  // Escape and the close button.
  void reject() override;

  // Small builders for controls at designed places (pixels from the top left
  // of `parent`, the dialog when null).
  QLabel* MakeLabel(const char* name, const QString& text, QRect place, bool wrap, QWidget* parent = nullptr);
  QLineEdit* MakeField(const char* name, QRect place, QWidget* parent = nullptr);
  QRadioButton* MakeRadio(const char* name, const QString& caption, QRect place, QWidget* parent = nullptr);
  QCheckBox* MakeCheck(const char* name, const QString& caption, QRect place, QWidget* parent = nullptr);
  // A group box whose caption is in the sheet's font, made bold and/or
  // italic as asked; the controls inside inherit that style until
  // PlainContents gives them the plain font back.
  QGroupBox* MakeGroup(const char* name, const QString& title, QRect place, bool bold, bool italic,
                       QWidget* parent = nullptr);
  // Only the caption is styled: the box's own controls (not the group boxes
  // inside it) get the sheet's font, neither bold nor italic.
  void PlainContents(QGroupBox* box);
  // A place designed in window coordinates, as a geometry inside `box` (a
  // group box, perhaps inside another); `box` must already stand where it
  // belongs.
  static QRect Within(const QWidget* box, int left, int top, int width, int height);

  // Sets a field's text only when it differs, so that a linked field written
  // with the text it already shows raises no text change and the cascade of
  // text-changed handlers ends.
  static void SetFieldText(QLineEdit* field, const QString& text);
  static void SetFieldNumber(QLineEdit* field, double value);
  // The lenient reading of a field: its leading number, else 0.
  static double FieldValue(const QLineEdit* field);
  // The field takes the keyboard focus with its whole text selected.
  static void FocusAll(QLineEdit* field);
  // Choosing `choice` with a click makes its field the input: the field
  // takes the focus with its whole text selected. Radio buttons of one
  // parent or one exclusive group release each other themselves.
  void FocusOnChoice(QRadioButton* choice, QLineEdit* field);
  // `choice` makes `field` the input of linked fields, both ways: a click on
  // the choice as FocusOnChoice; and an edit by the user in the field
  // (typing, deleting, pasting, undoing) first selects the choice, as a
  // click would but leaving the cursor where it is, so that the text stays
  // as typed and the other fields follow it rather than rewrite it. Only the
  // user's edits raise textEdited, and QLineEdit raises it before
  // textChanged, whose handlers then already see the field as the input; the
  // program's own writes (SetFieldText) change no choice.
  void LinkInput(QRadioButton* choice, QLineEdit* field);

  // The message of a step refused because it would overflow the model; the
  // sheet stays up for a smaller number.
  static void ShowOverflowRefusal();

 private:
  bool discarded_ = false;
};

// The one instance of a sheet class while it counts, else null: a closed
// sheet no longer counts, even before it has been deleted. Named builds a new
// one where this gives null, Existing returns it.
template <typename Sheet>
Sheet* LiveSheet(const QPointer<Sheet>& instance) {
  return (instance && !instance->Discarded()) ? instance.data() : nullptr;
}

}  // namespace qd
