#pragma once
// A started program for the QtTest programs of the Qt layer: the fake seam
// installed first, then the application object built and started. Make one
// in init() and drop it in cleanup(); the program goes before the seam, so
// nothing it does on the way out can reach a real dialog, and the windows it
// left for deferred deletion go with it.

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/window1.h"
#include "ui_support/fake_seam.h"

namespace qd::test {

// The model file of tests/data, with lines, outlines, steps and a log.
inline QString GoldenModelPath() { return QStringLiteral(QD_TEST_DATA_DIR "/golden_model.qndl"); }

// Writes a whole file; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Deletes the objects left for deletion by deleteLater(), as the event loop
// would on its next turn.
inline void FlushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct AppFixture {
  std::unique_ptr<FakeSeam> seam = std::make_unique<FakeSeam>();
  std::unique_ptr<ScopedSeam> scoped = std::make_unique<ScopedSeam>(*seam);
  std::unique_ptr<App> app = std::make_unique<App>();

  AppFixture() { app->Start(); }
  ~AppFixture() {
    app.reset();
    FlushDeferredDeletes();
    scoped.reset();
    seam.reset();
  }
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  ModelState& Model() { return app->Model(); }
  Window1& Window() { return app->MainWindow(); }

  // A fresh program under the same seam, as after quitting and starting
  // again: the old one is gone before the new one is built.
  void Restart() {
    app.reset();
    app = std::make_unique<App>();
    app->Start();
  }

  // File > Open with `path` chosen in the file dialog; true when it opened.
  bool OpenFile(const QString& path) {
    seam->openAnswers << path;
    return app->Dispatch(QStringLiteral("FileOpen")) == std::optional<bool>(true);
  }

  // Closes the main window and lets its deferred deletion run, so that the
  // next Window() builds a fresh one; the result of close().
  bool CloseMainWindow() {
    const bool closed = Window().close();
    FlushDeferredDeletes();
    return closed;
  }

  // The check marks of the Windows menu's three tab items, in the menu and
  // in the model, which the menu mirrors.
  void ExpectTabMarks(bool plot, bool mohr, bool info) {
    MenuBar1& menus = app->Menus();
    QCOMPARE(menus.Item(QStringLiteral("WindowsPlotTab"))->isChecked(), plot);
    QCOMPARE(menus.Item(QStringLiteral("WindowsMohrsCircleTab"))->isChecked(), mohr);
    QCOMPARE(menus.Item(QStringLiteral("WindowsInfoTab"))->isChecked(), info);
    QCOMPARE(Model().marks[MenuMark::WindowsPlotTab], plot);
    QCOMPARE(Model().marks[MenuMark::WindowsMohrsCircleTab], mohr);
    QCOMPARE(Model().marks[MenuMark::WindowsInfoTab], info);
  }
};

// A started program and an empty temporary folder for the files a test
// writes and reads. The folder is a base before the program, so the program
// is gone before its folder is removed.
struct TempFolder {
  QTemporaryDir folder;
};

struct AppFolderFixture : TempFolder, AppFixture {};

}  // namespace qd::test
