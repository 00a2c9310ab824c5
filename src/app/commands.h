#pragma once
// Menu commands are dispatched by item name. A handler is registered under a
// name and found ignoring letter case, so "Plotfossil" serves the item
// PlotFossil. The main window registers its own handlers, which come before
// the application's. A handler returns whether it handled the command.
//
// An item is offered (enabled) exactly while a handler is registered for its
// name: later parts of the program only register their handlers.

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace qd {

class CommandTable {
 public:
  using Handler = std::function<bool()>;
  enum class Owner { App, Window };

  // Registers (or replaces) the handler of a name.
  void Register(const QString& name, Handler handler, Owner owner = Owner::App);
  void Unregister(const QString& name, Owner owner = Owner::App);
  void UnregisterAll(Owner owner);

  bool Has(const QString& name) const;

  // Runs the handler of the name, the window's first; nullopt when neither
  // has one. Exceptions pass through to the caller's guard.
  std::optional<bool> Run(const QString& name) const;

  // Called after every change of the registered names.
  void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

 private:
  QHash<QString, Handler>& Table(Owner owner) { return owner == Owner::App ? app_ : window_; }
  void Changed() const {
    if (changed_) changed_();
  }

  QHash<QString, Handler> app_;     // keyed by the lower-case name
  QHash<QString, Handler> window_;
  std::function<void()> changed_;
};

}  // namespace qd
