// Start-up: the file types, the Qt application, the application object with
// its version data, menu bar and command handlers, the main window and the
// start values, a model file named on the command line, then the event loop.

#include <QByteArray>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "app/app.h"
#include "app/application.h"
#include "app/file_types.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"

namespace {

// For the check that the start command really starts the program: with
// QD_QUIT_AFTER_FIRST_PAINT=1 the program ends cleanly once the plot canvas
// has been painted, after any model file named on the command line has been
// opened, and prints the document's name so the check can tell the file came in.
class QuitAfterFirstPaint : public QObject {
 public:
  QuitAfterFirstPaint(qd::Window1& window, QObject* parent) : QObject(parent), window_(window) {
    window_.Canvas1->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !armed_) {
      armed_ = true;
      // Queued behind whatever start-up still has to do (opening a file).
      QTimer::singleShot(0, this, [this] {
        std::printf("first paint: %s\n", window_.DocumentName().toUtf8().constData());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  qd::Window1& window_;
  bool armed_ = false;
};

}  // namespace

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
  if (qgetenv("QD_QUIT_AFTER_FIRST_PAINT") == "1") new QuitAfterFirstPaint(app.MainWindow(), &app);
  return QApplication::exec();
}
