#pragma once
// MenuBar1: the program's one menu bar, built once from MenuTable() and shared
// by the application and the main window. It owns every menu and action; a
// window only shows the menus (InstallOn), so a rebuilt window reaches the
// very same items.
//
// Items are found by name anywhere in the bar, ignoring case; every QAction
// (menus, the submenu and separators included) carries its item name as
// objectName, and so does every QMenu.
//
// The fourteen check-mark items mirror ModelState::marks both ways: setting an
// action's check writes the model, and SyncFromModel() shows the model's marks
// on the actions. Choosing an item never flips its mark by itself: the
// command's handler decides.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "model/model_state.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qd {

class MenuBar1 : public QObject {
  Q_OBJECT

 public:
  explicit MenuBar1(ModelState& model, QObject* parent = nullptr);
  ~MenuBar1() override;

  // The item of that name (menus as their menu action), nullptr when none.
  QAction* Item(const QString& name) const;
  // The menu or submenu of that name, nullptr when none.
  QMenu* Menu(const QString& name) const;
  // All 55 items in table order.
  const std::vector<QAction*>& Items() const { return items_; }
  // The six top-level menus in bar order.
  const std::vector<QMenu*>& TopMenus() const { return topMenus_; }

  // Shows the six menus in a window's menu bar.
  void InstallOn(QMenuBar* bar) const;

  // The actions show the model's check marks.
  void SyncFromModel();

  // Enables each command whose name has a handler and disables the others;
  // menus, separators and the quit item stay enabled.
  void UpdateEnabled(const std::function<bool(const QString&)>& hasHandler);

 signals:
  // An enabled command was chosen (by the menu or its shortcut).
  void Chosen(const QString& name);
  // The quit item was chosen.
  void QuitChosen();

 private:
  void Build();
  void WireMark(QAction* action, MenuMark mark);

  ModelState& model_;
  std::vector<QAction*> items_;
  std::vector<QMenu*> topMenus_;
  std::vector<std::unique_ptr<QMenu>> ownedMenus_;  // top-level menus have no parent widget
  std::vector<std::pair<QAction*, MenuMark>> marks_;
};

}  // namespace qd
