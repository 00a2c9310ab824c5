#pragma once
// Window_WaitingForDrag: the small floating prompt shown while the model is
// in placing mode, telling the user to drag on the plot. It holds no state:
// placing mode is the model's draggingObjects. Add Objects' Okay shows it; the
// release that ends placing mode and the program's start close it. Closing
// discards it; the next showing builds a fresh one.

#include <QPointer>
#include <QWidget>

class QLabel;

namespace qd {

class Window_WaitingForDrag : public QWidget {
  Q_OBJECT

 public:
  // The one prompt, built over `owner` (the main window) when there is none.
  static Window_WaitingForDrag& Named(QWidget& owner);
  static Window_WaitingForDrag* Existing();
  // Closes the prompt if one exists; creates none.
  static void CloseExisting();

  void ShowPrompt();

  QLabel* Label1 = nullptr;

 private:
  explicit Window_WaitingForDrag(QWidget& owner);
};

}  // namespace qd
