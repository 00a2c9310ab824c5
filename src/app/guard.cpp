/*
 * Turns an exception that escapes a command or an event into a message through the seam, or into a
 * debug-output warning when a message box cannot be shown. RunGuarded reports at once, and
 * ReportFaultLater posts the report to the event loop. Two flags shared by both keep at most one
 * box open and at most one queued report waiting.
 */
#include "app/guard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <exception>

#include "ui_platform/seam.h"

namespace qd {

namespace {
// Set while ReportFault's message is showing, because the box runs its own event loop where a
// further fault could arrive.
bool g_reporting = false;
bool g_reportWaiting = false;

QString FaultText(const char* what) {
  return QStringLiteral("An unexpected error stopped the last action:\n%1")
      .arg(QString::fromUtf8(what ? what : "unknown error"));
}

// Shows the message for a fault that stopped a command or an event.
void ReportFault(const char* what) {
  const QString text = FaultText(what);
  if (g_reporting) {
    qWarning("%s", qPrintable(text));
    return;
  }
  g_reporting = true;
  try {
    Seam().Message(text);
  } catch (...) {
    qWarning("%s", qPrintable(text));
  }
  g_reporting = false;
}

}  // namespace

void ReportFaultLater(const char* what) {
  QCoreApplication* app = QCoreApplication::instance();
  if (g_reporting || g_reportWaiting || !app) {
    qWarning("%s", qPrintable(FaultText(what)));
    return;
  }
  g_reportWaiting = true;
  // The text is copied into the lambda so the queued report does not depend on the caller's buffer
  // still being alive when the event loop runs it.
  const QByteArray copy(what ? what : "unknown error");
  QMetaObject::invokeMethod(
      app,
      [copy] {
        g_reportWaiting = false;
        ReportFault(copy.constData());
      },
      Qt::QueuedConnection);
}

void RunGuarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    ReportFault(e.what());
  } catch (...) {
    ReportFault("unknown error");
  }
}

}  // namespace qd
