#include "app/guard.h"

#include <QString>
#include <QtGlobal>
#include <exception>

#include "app/seam.h"

namespace qd {

namespace {
bool g_reporting = false;
}

void ReportFault(const char* what) {
  const QString text = QStringLiteral("An unexpected error stopped the last action:\n%1")
                           .arg(QString::fromUtf8(what ? what : "unknown error"));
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

bool RunGuarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    ReportFault(e.what());
  } catch (...) {
    ReportFault("unknown error");
  }
  return false;
}

}  // namespace qd
