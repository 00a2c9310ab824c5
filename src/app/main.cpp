// Start-up: the file types, the Qt application, the application object with
// its version data, menu bar and command handlers, the main window and the
// start values, a model file named on the command line, then the event loop.

#include <QStringList>
#include <QTimer>

#include "app/app.h"
#include "app/application.h"
#include "app/file_types.h"

int main(int argc, char* argv[]) {
  qd::FileTypes1::Initialize();
  qd::Application qtApp(argc, argv);
  qd::App app;
  app.Start();

  // The first argument that is not an option names a model file to open.
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].startsWith(u'-')) {
      // Opened from the event loop, over the window already drawn.
      const QString path = arguments[i];
      QTimer::singleShot(0, &app, [&app, path] { app.Event_OpenDocument(path); });
      break;
    }
  }
  return QApplication::exec();
}
