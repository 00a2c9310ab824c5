#pragma once
// What the main window needs of the program around it, and nothing more: the
// shared menu bar, a place to register the commands the window serves itself,
// and the end of placing objects. The application object implements it and
// hands itself to the window, so the window never reaches up for the
// application.

#include <QString>
#include <functional>

class QAction;
class QMenuBar;

namespace qd {

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // --- The one menu bar ---------------------------------------------------------
  // Shows the program's menus in the window's menu bar.
  virtual void InstallMenusOn(QMenuBar* bar) = 0;
  // The menu item of that name (case-insensitive), nullptr when none.
  virtual QAction* MenuItem(const QString& name) const = 0;
  // The menu check marks show the model's marks again.
  virtual void SyncMenuMarks() = 0;

  // --- Commands the window serves ------------------------------------------------
  // Registers a handler owned by the window; it comes before the
  // application's handler of the same name and enables the item.
  virtual void RegisterWindowCommand(const QString& name, std::function<bool()> handler) = 0;
  // Drops every handler the window registered (the window is going).
  virtual void UnregisterWindowCommands() = 0;

  // --- Placing objects -----------------------------------------------------------
  // A release on either canvas ended the placing of objects: the prompt that
  // asks for the drag goes.
  virtual void PlacingEnded() = 0;
};

}  // namespace qd
