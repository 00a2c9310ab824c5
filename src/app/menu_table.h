#pragma once
// The whole menu bar as one table: every entry with its name (the key for
// handlers and look-ups, and the QAction's objectName), its parent, kind,
// caption and shortcut. MenuBar1 builds the bar from it in table order, which
// is the order on screen.

#include <QKeySequence>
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

struct MenuEntry {
  std::string_view name;
  std::string_view parent;   // empty for a top-level menu
  MenuItemKind kind;
  std::string_view caption;  // "&" marks the access key
  std::string_view shortcut; // "Cmd+Shift+O" notation; empty for none
};

inline constexpr std::size_t kMenuItemCount = 55;

const std::array<MenuEntry, kMenuItemCount>& MenuTable();

// "Cmd" is the Control key here, "Option" the Alt key, "Shift" stays:
// "Cmd+Option+R" becomes Ctrl+Alt+R. An empty text gives no shortcut.
QKeySequence ShortcutFromText(std::string_view text);

}  // namespace qd
