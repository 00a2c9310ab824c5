#pragma once
// The status field under the plot: one read-only line that the log writer
// sets, most often the log's line of the angles of the lines of no finite
// elongation, whose two angles a TAB separates.
//
// QLineEdit lays its text out with tab stops a fixed 80 pixels apart and
// offers no way to change them, so a first angle that ends just short of a
// stop leaves the second one touching it ("7.6366.8"). The field is
// therefore a one-line plain text view whose document takes the log's tab
// stops (log_tabs.h), which keep a gap of at least two blanks after every
// cell. That one layout is drawn, hit by the mouse, highlighted and copied,
// so selecting changes nothing of where the text stands.
//
// It looks like the line edits beside it: the style's line edit panel around
// the text, a line edit's height for its font, no scroll bars, and a line
// longer than the field scrolled to its end. The text stays the line as it
// was set, TAB and all: text() and what is copied are the log's line.
//
// The field is the program's output, so it is read-only: its line can be
// selected by mouse and keyboard and copied, but not typed over, and, like a
// read-only line edit, it shows no text cursor.

#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <optional>

class QEvent;
class QFocusEvent;
class QMimeData;
class QResizeEvent;
class QShowEvent;
class QStyleOptionFrame;
class QTextOption;
class QWheelEvent;

namespace qd {

class StatusField : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit StatusField(QWidget* parent = nullptr);

  // The line as it was set, TAB and all.
  QString text() const { return line_; }
  // Shows `line` as plain text, nothing selected, scrolled to its end; the
  // line it already shows changes nothing.
  void setText(const QString& line);
  void clear() { setText(QString()); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  QStyleOptionFrame PanelOption() const;
  // The document's text option for the shown line `shown`: one left to
  // right line with the log's tab stops; set when it differs.
  QTextOption LineOption(const QString& shown) const;
  void SetLineOption(const QTextOption& option);
  // The tab stops of the line and the text's place inside the panel.
  void LayOutLine();
  // Lays the new line out and scrolls its end into view.
  void ShowLineEnd();
  void PlaceText();
  // What a line edit of this font and style asks for; measured once.
  QSize LineEditHint(bool minimum) const;

  QString line_;
  bool setting_ = false;
  // A line set while the field could not be seen, not laid out yet.
  bool endPending_ = false;
  mutable std::optional<QSize> hint_;
  mutable std::optional<QSize> minimumHint_;
};

}  // namespace qd
