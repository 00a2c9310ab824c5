/*
 * Builds every menu and action from the menu table in one pass, finding each entry's parent by
 * name among the items already built. Triggered commands are forwarded as Chosen(name) and the
 * quit item as QuitChosen. Check-mark items write the model's marks through their toggled signal,
 * and SyncFromModel pushes the model's marks back onto the actions. UpdateEnabled relies on items_
 * matching the table index for index.
 */
#include "app/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/menu_table.h"

namespace qd {

namespace {
QString ToQString(std::string_view text) {
  // The table holds string_views that need not end in a null, so the size is passed explicitly.
  return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}
}  // namespace

MenuBar1::MenuBar1(ModelState& model, QObject* parent) : QObject(parent), model_(model) { Build(); }

MenuBar1::~MenuBar1() {
  // Menus first: they hold the actions, which are our children.
  ownedMenus_.clear();
}

void MenuBar1::Build() {
  for (const MenuEntry& entry : MenuTable()) {
    const QString name = ToQString(entry.name);
    QAction* action = nullptr;
    switch (entry.kind) {
      case MenuItemKind::Menu: {
        auto menu = std::make_unique<QMenu>(ToQString(entry.caption));
        menu->setObjectName(name);
        action = menu->menuAction();
        topMenus_.push_back(menu.get());
        ownedMenus_.push_back(std::move(menu));
        break;
      }
      case MenuItemKind::Submenu: {
        // The parent is looked up in items_, so it must come earlier in the table than this entry.
        QMenu* parent = Menu(ToQString(entry.parent));
        QMenu* menu = parent->addMenu(ToQString(entry.caption));
        menu->setObjectName(name);
        action = menu->menuAction();
        break;
      }
      case MenuItemKind::Separator: {
        action = new QAction(this);
        action->setSeparator(true);
        Menu(ToQString(entry.parent))->addAction(action);
        break;
      }
      case MenuItemKind::Command:
      case MenuItemKind::Quit:
      case MenuItemKind::AppMenu: {
        action = new QAction(ToQString(entry.caption), this);
        action->setShortcut(ShortcutFromText(entry.shortcut));
        Menu(ToQString(entry.parent))->addAction(action);
        break;
      }
    }
    action->setObjectName(name);
    action->setVisible(true);
    // NoRole keeps the platform from moving an item into an application menu; only Quit and About
    // are given a role below.
    action->setMenuRole(QAction::NoRole);

    if (entry.kind == MenuItemKind::Quit) {
      // Ctrl+Q, and the desktop's own quit key where it has another one.
      QList<QKeySequence> keys{action->shortcut()};
      for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Quit))
        if (!keys.contains(key)) keys << key;
      action->setShortcuts(keys);
      action->setMenuRole(QAction::QuitRole);
      connect(action, &QAction::triggered, this, &MenuBar1::QuitChosen);
    } else if (entry.kind == MenuItemKind::Command || entry.kind == MenuItemKind::AppMenu) {
      if (entry.kind == MenuItemKind::AppMenu) action->setMenuRole(QAction::AboutRole);
      if (auto mark = MenuMarkFromName(entry.name)) WireMark(action, *mark);
      connect(action, &QAction::triggered, this, [this, action, name](bool checked) {
        // A checkable action flips its own mark when chosen; the mark is the
        // handler's to change, so put it back first.
        if (action->isCheckable()) action->setChecked(!checked);
        emit Chosen(name);
      });
    }
    items_.push_back(action);
  }
  SyncFromModel();
}

void MenuBar1::WireMark(QAction* action, MenuMark mark) {
  action->setCheckable(true);
  action->setChecked(false);
  marks_.emplace_back(action, mark);
  // The model is written on every toggle, including the ones made by SyncFromModel and by the
  // chosen-handler's restoring setChecked(!checked), which puts the model's mark back to its old
  // value.
  connect(action, &QAction::toggled, this, [this, mark](bool checked) { model_.marks[mark] = checked; });
}

QAction* MenuBar1::Item(const QString& name) const {
  for (QAction* action : items_)
    if (action->objectName().compare(name, Qt::CaseInsensitive) == 0) return action;
  return nullptr;
}

QMenu* MenuBar1::Menu(const QString& name) const {
  QAction* action = Item(name);
  return action ? QMenu::menuInAction(action) : nullptr;
}

void MenuBar1::InstallOn(QMenuBar* bar) const {
  for (QMenu* menu : topMenus_) bar->addMenu(menu);
}

void MenuBar1::SyncFromModel() {
  for (const auto& [action, mark] : marks_)
    if (action->isChecked() != model_.marks[mark]) action->setChecked(model_.marks[mark]);
}

void MenuBar1::UpdateEnabled(const std::function<bool(const QString&)>& hasHandler) {
  const auto& table = MenuTable();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const MenuItemKind kind = table[i].kind;
    const bool command = kind == MenuItemKind::Command || kind == MenuItemKind::AppMenu;
    // table[i] and items_[i] describe the same entry because Build pushes one action per table
    // entry, in order. For example, index 0 is FileMenu, a Menu, so it stays enabled whatever
    // hasHandler says.
    items_[i]->setEnabled(!command || hasHandler(items_[i]->objectName()));
  }
}

}  // namespace qd
