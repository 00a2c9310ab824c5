#pragma once
// The busy cursor over the whole program while a long piece of work runs on
// the user-interface thread (opening, saving or importing a large file). It
// is put up when the object is made and taken down when it goes, so that
// every way out of the work, an exception included, restores the cursor.

#include <QCursor>
#include <QGuiApplication>

namespace qd {

class BusyCursor {
 public:
  BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The cursor changes now, not after the work; no events are handled
    // here, so nothing else can run in the middle of the command.
    QGuiApplication::sync();
  }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs `work` under the busy cursor and returns its result. The cursor is
// down again by the time the caller reports that result, since a message
// box wants the normal cursor.
template <typename Work>
auto WhileBusy(Work&& work) {
  const BusyCursor busy;
  return work();
}

}  // namespace qd
