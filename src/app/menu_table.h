#pragma once
// The whole menu bar as one table: every entry with its name (the key for
// handlers and look-ups, and the QAction's objectName), its parent, kind,
// caption and shortcut, and what the command does to a running animation.
// MenuBar1 builds the bar from it in table order, which is the order on
// screen.

#include <QKeySequence>
#include <QString>
#include <array>
#include <string_view>

namespace qd {

enum class MenuItemKind {
  Menu,       // top-level menu
  Submenu,    // a menu inside a menu
  Command,    // a plain item
  Separator,  // caption "-"
  Quit,       // the toolkit's quit command
  AppMenu,    // the About item (application menu where the platform has one)
};

// A command that changes the model, its log or its file ends a running
// animation before it does anything else, its dialog included, whether it is
// chosen from the menu or by its key: the animation's log entry then comes
// before the command's, and no frame runs under a dialog that is about to
// change the parameters. A command that only changes the view (a Plot mark,
// a tab, the Inspector, Copy, Save Plot, Print, Help) leaves it running.
enum class DuringAnimation {
  Continues,
  EndsRun,
};
inline constexpr DuringAnimation kEndsRun = DuringAnimation::EndsRun;

struct MenuEntry {
  std::string_view name;
  std::string_view parent;   // empty for a top-level menu
  MenuItemKind kind;
  std::string_view caption;  // "&" marks the access key
  std::string_view shortcut; // "Cmd+Shift+O" notation; empty for none
  DuringAnimation animation = DuringAnimation::Continues;
};

inline constexpr std::size_t kMenuItemCount = 55;

const std::array<MenuEntry, kMenuItemCount>& MenuTable();

// Whether the command of that item (found ignoring case, as handlers are)
// ends a running animation first; false for a name that is no item.
bool EndsRunningAnimation(const QString& itemName);

// "Cmd" is the Control key here, "Option" the Alt key, "Shift" stays:
// "Cmd+Option+R" becomes Ctrl+Alt+R. An empty text gives no shortcut.
QKeySequence ShortcutFromText(std::string_view text);

}  // namespace qd
