/*
 * Keeps exceptions from leaving event delivery: each one is passed to ReportFaultLater, and that
 * event counts as unhandled (false). A desktop file-open event becomes the application object's
 * open-document event.
 */
#include "app/application.h"

#include <QFileOpenEvent>
#include <exception>

#include "app/app.h"
#include "app/guard.h"

namespace qd {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Written out rather than through RunGuarded: this runs for every event.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportFaultLater(e.what());
  } catch (...) {
    ReportFaultLater("unknown error");
  }
  return false;
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    const QString path = static_cast<QFileOpenEvent*>(event)->file();
    // Without an application object, or with an empty path, the file is dropped, yet the event
    // still counts as handled.
    if (App* app = App::Instance(); app && !path.isEmpty()) app->Event_OpenDocument(path);
    return true;
  }
  return QApplication::event(event);
}

}  // namespace qd
