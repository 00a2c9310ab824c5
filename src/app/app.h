#pragma once
// App: the program's application object. It holds the one model, the one menu
// bar and the command table, builds the main window on demand (naming it
// creates it), puts the model into its start values, opens model files handed
// to the program and serves the application's menu commands.
//
// It is a plain QObject next to the QApplication, so that tests can make one
// inside their own QApplication, start it and drive it without an event loop:
//
//   qd::App app;                 // menu bar and handlers
//   app.Start();                 // main window, start values
//   app.Dispatch("WindowsInfoTab");
//   app.Model().nstep; app.MainWindow().Canvas1; app.Menus().Item("PlotBox");
//
// Registering a command handler (the item is enabled from then on):
//
//   app.Commands().Register("ModelPureShear", [&app] { return ...; });

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "app/commands.h"
#include "app/version.h"
#include "main_window/window_host.h"
#include "model/model_state.h"

namespace qd {

class AboutWindow;
class Inspector;
class MenuBar1;
class ModelObserver;
class Window1;

// The name of the installed desktop entry (without ".desktop").
inline constexpr char kDesktopFileName[] = "org.quendalor.Quendalor";

// The application object is also the main window's host: the window reaches
// the menu bar, registers its own commands and reports the end of placing
// through the WindowHost interface only.

class App : public QObject, public WindowHost {
  Q_OBJECT

 public:
  explicit App(QObject* parent = nullptr);
  ~App() override;

  // The running application object; nullptr when none exists.
  static App* Instance();

  // Which of the application's events the object handles: the open event
  // ("Open") and the open-document event ("OpenDocument").
  static bool IsEventImplemented(const QString& eventName);

  QString ShortVersion() const { return QString::fromLatin1(kVersion.shortVersion); }

  ModelState& Model() { return model_; }
  MenuBar1& Menus() { return *menus_; }
  CommandTable& Commands() { return commands_; }

  // The main window, built (and shown) when none exists. A rebuilt window
  // shows the model's chooser entries and table again.
  Window1& MainWindow();
  // The main window if one exists, without building one.
  Window1* ExistingMainWindow() const;
  // The model's observer: the main window.
  ModelObserver& Observer();

  // The About window while it is open.
  AboutWindow* About() const;
  // The style palette once Windows > Inspector has built it.
  Inspector* Palette() const;

  // Start-up after the menu bar and the handlers: the main window, then the
  // open event. Documents handed to the program come later, from the event
  // loop.
  void Start();

  // The open event: start values of the model, the model centre at the
  // centre of the plot canvas as it really measures, only the Plot Tab mark.
  void Event_Open();
  // The open-document event, for a file the desktop or the command line
  // hands over: stops a running animation, reads the model file and titles
  // the window. Guarded: an exception becomes a message.
  void Event_OpenDocument(const QString& path);
  // Closes the drag prompt if it is showing: at start-up, and when a release
  // on either canvas ends the placing of objects.
  void CloseDragPrompt();

  // --- WindowHost ------------------------------------------------------------
  void InstallMenusOn(QMenuBar* bar) override;
  QAction* MenuItem(const QString& name) const override;
  void SyncMenuMarks() override;
  void RegisterWindowCommand(const QString& name, std::function<bool()> handler) override;
  void UnregisterWindowCommands() override;
  void PlacingEnded() override { CloseDragPrompt(); }
  // Runs the handler of a menu item by name, guarded: an exception becomes a
  // message and the program goes on. A command that changes the model, its
  // log or its file (EndsRunningAnimation) first ends a running animation,
  // the menu and the shortcut alike. nullopt when no handler is registered
  // or the handler did not finish.
  std::optional<bool> Dispatch(const QString& itemName);

  // Ends the program (the quit item, closing the main window). Outside the
  // event loop (tests) it only records the request.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // --- The application's menu handlers -------------------------------------
  bool WindowsAbout_Action();
  bool WindowsInspector_Action();
  bool WindowsPlotTab_Action();
  bool WindowsInfoTab_Action();
  bool WindowsMohrsCircleTab_Action();

  // File, Edit and Help (file_commands.cpp).
  bool FileOpen_Action();
  bool FileImportTextFile_Action();
  bool FileSaveModel_Action();
  bool EditCopy_Action();
  bool HelpQuendalorHelp_Action();

  // Plot menu (plot_commands.cpp).
  bool PlotCircle_Action();
  bool PlotBox_Action();
  bool PlotTriangle_Action();
  bool PlotLines_Action();
  bool Plotfossil_Action();
  bool PlotPrincipalAxes_Action();
  bool PlotLNFE_Action();
  bool PlotParticlePaths_Action();
  bool PlotShowOriginalObjects_Action();
  bool PlotHideDeformedObjects_Action();

 private:
  void RegisterHandlers();
  void RegisterFileCommands();
  void RegisterPlotCommands();
  bool SelectTab(int tab, MenuMark item);
  // Ends the main window's animation if one runs, with its log entry, as a
  // press would: Dispatch calls it before every command that changes the
  // model, its log or its file, and so does the open-document event.
  void StopAnimationIfRunning();
  // Reads a model file for File > Open and the open-document event, once the
  // animation has stopped: after an accepted file the window is named after
  // it, marked unchanged and repainted at once; after a refused one (its
  // message shown) nothing changes. False then.
  bool OpenModelDocument(const QString& path);

  ModelState model_;
  std::unique_ptr<MenuBar1> menus_;
  CommandTable commands_;
  QPointer<Window1> window_;
  bool windowBuiltBefore_ = false;
  QPointer<AboutWindow> about_;
  QPointer<Inspector> inspector_;  // a child of the main window
  bool quitRequested_ = false;
};

}  // namespace qd
