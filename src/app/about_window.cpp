/*
 * Builds the About window: a fixed 296 by 423 tool window with labels placed in designed boxes
 * that may grow to fit the font, a logo and a read-only credits box. The first show that the
 * program asks for centres it on its parent's screen. Escape or any mouse press closes it, and
 * WA_DeleteOnClose then deletes it.
 */
#include "app/about_window.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>


#include "ui_platform/design_font.h"

namespace qd {

namespace {

constexpr int kWidth = 296;
constexpr int kHeight = 423;

// The DesignFont size for the given points, with boldness set on top.
QFont SizedFont(const QFont& base, int points, bool bold) {
  QFont font = DesignFont(base, points);
  font.setBold(bold);
  return font;
}

}  // namespace

AboutWindow::AboutWindow(const QString& shortVersion, const QPixmap* logo, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("About_Window"));
  // Closing deletes the widget, so the member label pointers are valid only until it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About Quendalor"));
  setFixedSize(kWidth, kHeight);
  CreateControls(shortVersion, logo);
}

QString AboutWindow::CreditsText() {
  return QStringLiteral(
      "Quendalor lets you deform a circle, a square, a triangle, lines and fossil outlines step by "
      "step and watch the finite strain build up. Its first version was built on the concepts of "
      "strain analysis set out in:\n"
      "\n"
      "Ramsay, J. G. (1967). Folding and Fracturing of Rocks. McGraw-Hill, New York.\n"
      "\n"
      "This rewritten version follows more closely the treatment of finite strain and of the Mohr "
      "circle for strain in:\n"
      "\n"
      "Ramsay, J. G. & Huber, M. I. (1983). The Techniques of Modern Structural Geology, Volume 1: "
      "Strain Analysis. Academic Press, London.\n"
      "\n"
      "If you use Quendalor in publications or in teaching, please cite both references.");
}

void AboutWindow::CreateControls(const QString& shortVersion, const QPixmap* logo) {
  const QFont base = font();

  // Labels keep their designed boxes unless the font needs more room; then
  // they grow about their centre, within the window.
  auto centred = [](QLabel* label, QRect design) {
    // Width is the larger of the design width and the label's size hint, capped at the window
    // width. Left centres that width on the design box; the +1 offsets QRect::center rounding
    // down. For Label1, (95,226,100,20) has center x 144, giving 145. A 100-wide hint gives left
    // 95, the design left. A 140-wide hint gives left 75.
    const int width = std::min(kWidth, std::max(design.width(), label->sizeHint().width()));
    // Clamping keeps the whole label inside the window; a label as wide as the window gets left 0.
    const int left = std::clamp(design.center().x() + 1 - width / 2, 0, kWidth - width);
    // Height only grows downward: the top stays at the design y.
    const int height = std::max(design.height(), label->sizeHint().height());
    label->setGeometry(left, design.y(), width, height);
  };

  Label1 = new QLabel(QStringLiteral("Quendalor"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(SizedFont(base, 18, true));
  Label1->setAlignment(Qt::AlignCenter);
  centred(Label1, QRect(95, 226, 100, 20));

  Label2 = new QLabel(QStringLiteral("v. 3.6.5"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(SizedFont(base, 11, false));
  Label2->setAlignment(Qt::AlignCenter);
  // The placeholder text set at construction is replaced here with the version passed in.
  Label2->setText(QStringLiteral("v. ") + shortVersion + QStringLiteral(" (64 bit)"));
  centred(Label2, QRect(12, 258, 264, 20));

  Label3 = new QLabel(QStringLiteral("\u00A9 The Quendalor authors"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setAlignment(Qt::AlignCenter);
  centred(Label3, QRect(20, 282, 256, 20));

  ImageWell1 = new QLabel(this);
  ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
  ImageWell1->setAttribute(Qt::WA_TranslucentBackground);
  ImageWell1->setAlignment(Qt::AlignCenter);
  // A null logo leaves the image view empty.
  if (logo) ImageWell1->setPixmap(*logo);
  ImageWell1->setGeometry(20, 36, 256, 151);

  TextArea1 = new QTextEdit(this);
  TextArea1->setObjectName(QStringLiteral("TextArea1"));
  TextArea1->setFont(SizedFont(base, 11, false));
  TextArea1->setAcceptRichText(false);
  TextArea1->setPlainText(CreditsText());
  TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextArea1->setLineWrapMode(QTextEdit::WidgetWidth);
  TextArea1->setGeometry(0, 314, kWidth, 89);
  TextArea1->setReadOnly(true);
}

void AboutWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show that is not spontaneous positions the window, so later shows, such as a
  // restore from minimised, keep wherever the user moved it.
  if (!placed_ && !event->spontaneous()) {
    placed_ = true;
    CentreOnParentScreen();
  }
}

void AboutWindow::CentreOnParentScreen() {
  // Uses the parent's screen when there is a parent, otherwise its own, and leaves the position
  // alone when neither is known.
  QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Top-left is the area's centre minus half the fixed size. For a 1920 by 1080 area at the
  // origin, the centre is (959,539), giving (811,328).
  move(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes it, as it closes any small window that has no buttons;
  // the credits pass the key on when they hold the focus.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    close();
    return;
  }
  // Every other key gets QWidget's default handling.
  QWidget::keyPressEvent(event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // The press is accepted, so it is not passed on to the parent, and any button closes the window.
  event->accept();
  close();
}

}  // namespace qd
