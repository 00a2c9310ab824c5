#pragma once
// Inspector: the floating style palette. Three tabs ("Objects", "More
// Objects", "Strain") of fields, colour swatches, pattern choosers and
// switches edit the drawing styles and display flags of the model at once:
// there is no Okay or Apply. Every user edit writes its value and asks the
// canvases that show it to repaint; patterns repaint nothing, since no drawing
// reads them. A typed number is stored as the drawing uses it (style_edits.h)
// on every keystroke, while the field keeps the text as typed; when the edit
// ends (Enter, Tab, the focus elsewhere) the field shows the stored value.
//
// The palette is built from the control table of inspector_form.h; every
// control carries its name as objectName (Control<QLineEdit>("TextField10")).
// Showing or activating the palette reloads every control from the model.
// The reload only shows: the handlers listen to user edits alone (typing,
// clicks, a picked colour), so a reload never writes a value back, never
// cuts one to the digits shown and never copies the "All lines" weight over
// the weights of single lines.
//
// One palette lives for the whole run: its close button only hides it (and
// clears the Windows > Inspector mark), and it keeps its chosen tab and the
// contents of its fields. While the program quits the close goes ahead.
//
//   auto* palette = new Inspector(model, [&]() -> ModelObserver& { return window; }, &window);
//   palette->ShowPalette();

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "inspector/inspector_form.h"
#include "model/model_state.h"
#include "model/observer.h"

class QComboBox;
class QTabWidget;

namespace qd {

class Inspector : public QWidget {
  Q_OBJECT

 public:
  // Reaches the observer (the main window) when an edit asks for a repaint
  // or the menu marks change; it may build the window anew.
  using ObserverSource = std::function<ModelObserver&()>;

  // The palette floats over `owner`, the main window, and stays above it.
  Inspector(ModelState& model, ObserverSource observer, QWidget* owner);
  ~Inspector() override;

  // Which window events the palette handles: activation ("Activate") and
  // the close request ("CancelClose").
  static bool IsEventImplemented(const QString& eventName);

  // Shows the palette and brings it to the front, centred over its owner the
  // first time; the controls are reloaded from the model.
  void ShowPalette();

  // Sets every control from the model: what the activation does.
  void Event_Activate();

  // The close button, and closing as the program quits: hides the palette,
  // sets the Windows > Inspector mark to its visibility (off) and answers
  // whether to keep the window, which is true unless quitting.
  bool Event_CancelClose(bool quitting);

  QTabWidget* TabPanel1 = nullptr;

  // A control by its name, nullptr when there is none of that kind.
  template <typename T>
  T* Control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QWidget* Build(const ControlDefinition& definition, QWidget* parent, QPoint origin);
  void Bind(const ControlDefinition& definition, QWidget* control);
  void SetFocusOrder();
  void Load(const ControlDefinition& definition, QWidget* control) const;

  // The row of the Lines chooser: which line styles the Lines row writes.
  int LineRow() const;
  // After an edit of `target`, the canvases that show it repaint.
  void RepaintAfterEdit(StyleTarget target);

  ModelState& model_;
  ObserverSource observer_;
  QComboBox* lineChooser_ = nullptr;
  // The controls a reload sets (the editing ones), with their table rows,
  // kept as they are built: every activation reloads them, and looking each
  // one up by name in the widget tree would walk the tree once per control.
  std::vector<std::pair<const ControlDefinition*, QWidget*>> loaded_;
  bool placed_ = false;    // centred over the owner once
  bool quitting_ = false;  // the program's quit is closing the windows
};

}  // namespace qd
