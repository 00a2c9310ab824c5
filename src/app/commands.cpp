/*
 * Keeps menu handlers in two tables, the application's and the window's, keyed by the lower-cased
 * name, so "PlotFossil" and "Plotfossil" meet. Every change of the registered names calls the
 * changed callback, which App uses to re-enable the menu items.
 */
#include "app/commands.h"

namespace qd {

void CommandTable::Register(const QString& name, Handler handler, Owner owner) {
  Table(owner).insert(name.toLower(), std::move(handler));
  Changed();
}

void CommandTable::Unregister(const QString& name, Owner owner) {
  // Only an actual removal reports a change, so unregistering an unknown name triggers no menu
  // refresh.
  if (Table(owner).remove(name.toLower()) > 0) Changed();
}

void CommandTable::UnregisterAll(Owner owner) {
  if (Table(owner).isEmpty()) return;
  Table(owner).clear();
  Changed();
}

bool CommandTable::Has(const QString& name) const {
  const QString key = name.toLower();
  return window_.contains(key) || app_.contains(key);
}

std::optional<bool> CommandTable::Run(const QString& name) const {
  const QString key = name.toLower();
  // Copy the handler: it may unregister itself (closing the window does).
  if (auto it = window_.constFind(key); it != window_.cend()) {
    const Handler handler = *it;
    return handler();
  }
  if (auto it = app_.constFind(key); it != app_.cend()) {
    const Handler handler = *it;
    return handler();
  }
  return std::nullopt;
}

}  // namespace qd
