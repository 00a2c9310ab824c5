#pragma once
// A started program for the QtTest programs of the Qt layer: the fake seam
// installed first, then the application object built and started. Make one
// in init() and drop it in cleanup(); the program goes before the seam, so
// nothing it does on the way out can reach a real dialog.

#include <QAction>
#include <QTest>
#include <memory>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/window1.h"
#include "ui_support/fake_seam.h"

namespace qd::test {

struct AppFixture {
  std::unique_ptr<FakeSeam> seam = std::make_unique<FakeSeam>();
  std::unique_ptr<ScopedSeam> scoped = std::make_unique<ScopedSeam>(*seam);
  std::unique_ptr<App> app = std::make_unique<App>();

  AppFixture() { app->Start(); }
  ~AppFixture() {
    app.reset();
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

}  // namespace qd::test
