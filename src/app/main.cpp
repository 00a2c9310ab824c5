#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("Window1"));
  window.setWindowTitle(QStringLiteral("Untitled"));
  window.resize(1290, 747);
  window.show();
  return QApplication::exec();
}
