#include "dialogs/objects/window_waiting_for_drag.h"

#include <QLabel>

namespace qd {

namespace {
QPointer<Window_WaitingForDrag> g_instance;
}

Window_WaitingForDrag& Window_WaitingForDrag::Named(QWidget& owner) {
  if (!g_instance) g_instance = new Window_WaitingForDrag(owner);
  return *g_instance;
}

Window_WaitingForDrag* Window_WaitingForDrag::Existing() { return g_instance.data(); }

void Window_WaitingForDrag::CloseExisting() {
  // Closing a prompt that is not there has the effect of closing one made
  // just for the purpose: none is left.
  if (!g_instance) return;
  Window_WaitingForDrag* prompt = g_instance.data();
  g_instance = nullptr;
  prompt->hide();
  prompt->deleteLater();
}

Window_WaitingForDrag::Window_WaitingForDrag(QWidget& owner)
    : QWidget(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
  // A tool window stays above the window that owns it.
  setObjectName(QStringLiteral("Window_WaitingForDrag"));
  setWindowTitle(QStringLiteral("Waiting for mouse drag"));
  setFixedSize(267, 84);
  setAttribute(Qt::WA_ShowWithoutActivating);
  Label1 = new QLabel(
      QStringLiteral("Drag the mouse in the window to set the initial position and size of the objects"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 14, 227, 50);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setTextInteractionFlags(Qt::NoTextInteraction);
}

void Window_WaitingForDrag::ShowPrompt() {
  show();
  raise();
}

}  // namespace qd
