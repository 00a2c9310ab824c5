#pragma once
// The About window: logo, name, version line, author line and the credits.
// A small floating window; a mouse press on it or Escape closes it, and
// closing destroys it, so the next About builds it afresh. The application keeps at
// most one.

#include <QWidget>

class QLabel;
class QPixmap;
class QTextEdit;

namespace qd {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  // shortVersion is the application's short version text ("3.7.0"); logo
  // the picture to show, or nullptr (the image view then stays empty).
  AboutWindow(const QString& shortVersion, const QPixmap* logo, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;      // the program's name
  QLabel* Label2 = nullptr;      // the version line
  QLabel* Label3 = nullptr;      // the author line
  QLabel* ImageWell1 = nullptr;  // the logo
  QTextEdit* TextArea1 = nullptr;  // the credits, read-only

  // The credits text, five blocks separated by empty lines.
  static QString CreditsText();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls(const QString& shortVersion, const QPixmap* logo);
  void CentreOnParentScreen();

  bool placed_ = false;
};

}  // namespace qd
