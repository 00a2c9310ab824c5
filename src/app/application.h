#pragma once
// The Qt application of the program: no exception leaves an event (each one
// is reported through the seam and the program goes on), and a file the
// desktop hands over arrives as the application object's open-document event.

#include <QApplication>

namespace qd {

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;
};

}  // namespace qd
