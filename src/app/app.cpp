#include "app/app.h"

#include <QApplication>
#include <QIcon>
#include <QTabWidget>
#include <QThread>

#include "app/about_window.h"
#include "app/guard.h"
#include "app/menu_bar.h"
#include "app/menu_table.h"
#include "app/model_commands.h"
#include "ui_platform/pictures.h"
#include "ui_platform/seam.h"
#include "dialogs/objects/window_waiting_for_drag.h"
#include "inspector/inspector.h"
#include "main_window/window1.h"
#include "model/start_values.h"

namespace qd {

namespace {
App* g_app = nullptr;
}

App::App(QObject* parent) : QObject(parent) {
  g_app = this;
  setObjectName(QStringLiteral("App"));
  QCoreApplication::setApplicationName(QStringLiteral("Quendalor"));
  QCoreApplication::setApplicationVersion(ShortVersion());
  // The desktop links the windows to the installed desktop entry by this
  // name, and shows the icon in task bars and window switchers; every window
  // of the program (the dialogs too) carries the icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quendalor.png")));
  SetDocumentFolder(QString());  // no model file yet

  menus_ = std::make_unique<MenuBar1>(model_);
  connect(menus_.get(), &MenuBar1::Chosen, this, [this](const QString& name) { Dispatch(name); });
  connect(menus_.get(), &MenuBar1::QuitChosen, this, &App::Quit);
  RegisterHandlers();
  // An item is enabled while a handler is registered for it: set once for
  // all the handlers above, then again whenever the table changes.
  const auto refresh = [this] {
    menus_->UpdateEnabled([this](const QString& name) { return commands_.Has(name); });
  };
  commands_.SetChangedCallback(refresh);
  refresh();
}

App::~App() {
  delete about_.data();
  delete window_.data();
  commands_.SetChangedCallback({});
  if (g_app == this) g_app = nullptr;
}

App* App::Instance() { return g_app; }

bool App::IsEventImplemented(const QString& eventName) {
  return eventName.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0 ||
         eventName.compare(QLatin1String("OpenDocument"), Qt::CaseInsensitive) == 0;
}

void App::RegisterHandlers() {
  // One line per command, by item name; an item is offered from the moment
  // its handler is here.
  commands_.Register(QStringLiteral("WindowsAbout"), [this] { return WindowsAbout_Action(); });
  commands_.Register(QStringLiteral("WindowsInspector"), [this] { return WindowsInspector_Action(); });
  commands_.Register(QStringLiteral("WindowsPlotTab"), [this] { return WindowsPlotTab_Action(); });
  commands_.Register(QStringLiteral("WindowsInfoTab"), [this] { return WindowsInfoTab_Action(); });
  commands_.Register(QStringLiteral("WindowsMohrsCircleTab"), [this] { return WindowsMohrsCircleTab_Action(); });
  RegisterModelCommands(*this);
  RegisterFileCommands();
  RegisterPlotCommands();
}

// --- Main window ------------------------------------------------------------------

Window1& App::MainWindow() {
  if (!window_) {
    window_ = new Window1(model_, *this);
    connect(window_, &Window1::closing, this, &App::Quit);
    window_->show();
    // Settle the layout around the canvas first: the model's coordinates
    // are the canvas's pixels, whatever the menu bar and the style take.
    window_->FitPlotCanvasTo(Window1::kDesignCanvasWidth, Window1::kDesignCanvasHeight);
    if (windowBuiltBefore_) window_->RefillFromModel();
    windowBuiltBefore_ = true;
  }
  return *window_;
}

Window1* App::ExistingMainWindow() const { return window_.data(); }

AboutWindow* App::About() const { return about_.data(); }

Inspector* App::Palette() const { return inspector_.data(); }

ModelObserver& App::Observer() { return MainWindow(); }

// --- Start-up and the application's events --------------------------------------

void App::Start() {
  MainWindow();
  Event_Open();
}

void App::Event_Open() {
  CloseDragPrompt();
  Window1& window = MainWindow();
  const CanvasSize canvas = window.PlotCanvasSize();
  ApplyStartValues(model_, static_cast<double>(canvas.width), static_cast<double>(canvas.height));
  window.MarksChanged();
}

void App::CloseDragPrompt() { Window_WaitingForDrag::CloseExisting(); }

// --- The main window's host -------------------------------------------------------

void App::InstallMenusOn(QMenuBar* bar) { menus_->InstallOn(bar); }

QAction* App::MenuItem(const QString& name) const { return menus_->Item(name); }

void App::SyncMenuMarks() { menus_->SyncFromModel(); }

void App::RegisterWindowCommand(const QString& name, std::function<bool()> handler) {
  commands_.Register(name, std::move(handler), CommandTable::Owner::Window);
}

void App::UnregisterWindowCommands() { commands_.UnregisterAll(CommandTable::Owner::Window); }

void App::Event_OpenDocument(const QString& path) {
  RunGuarded([&] {
    StopAnimationIfRunning();
    OpenModelDocument(path);
  });
}

// --- Dispatch and quitting ---------------------------------------------------------

std::optional<bool> App::Dispatch(const QString& itemName) {
  std::optional<bool> result;
  RunGuarded([&] {
    // Before the command's dialog or step, so that the animation's log entry
    // comes first and no frame runs under the command's dialog.
    if (commands_.Has(itemName) && EndsRunningAnimation(itemName)) StopAnimationIfRunning();
    result = commands_.Run(itemName);
  });
  return result;
}

void App::StopAnimationIfRunning() {
  // Ended as a press ends it, with its log entry, before the command runs.
  if (Window1* window = ExistingMainWindow()) window->StopAnimation();
}

void App::Quit() {
  quitRequested_ = true;
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
}

// --- Windows menu ----------------------------------------------------------------------

bool App::WindowsAbout_Action() {
  if (!about_) about_ = new AboutWindow(ShortVersion(), QuendalorLogo(), &MainWindow());
  about_->show();
  about_->raise();
  about_->activateWindow();
  return true;
}

bool App::WindowsInspector_Action() {
  // One palette for the run: built on first use, then only shown again. Its
  // mark is left alone here; closing the palette clears it.
  if (!inspector_)
    inspector_ = new Inspector(model_, [this]() -> ModelObserver& { return Observer(); }, &MainWindow());
  inspector_->ShowPalette();
  return true;
}

bool App::SelectTab(int tab, MenuMark item) {
  Window1& window = MainWindow();
  if (window.TabPanel1->currentIndex() == tab) return false;
  model_.marks[item] = !model_.marks[item];
  if (!model_.marks[item]) {
    // The mark was set although its tab was not shown: this choice only
    // clears it; the next one shows the tab.
    window.MarksChanged();
    return true;
  }
  // The tab's change handler sets this mark, clears the other two and
  // updates the menu.
  window.TabPanel1->setCurrentIndex(tab);
  return true;
}

bool App::WindowsPlotTab_Action() { return SelectTab(0, MenuMark::WindowsPlotTab); }
bool App::WindowsMohrsCircleTab_Action() { return SelectTab(1, MenuMark::WindowsMohrsCircleTab); }
bool App::WindowsInfoTab_Action() { return SelectTab(2, MenuMark::WindowsInfoTab); }

}  // namespace qd
