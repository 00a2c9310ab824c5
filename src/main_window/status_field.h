#pragma once
// The status field under the plot: one line that the log writer sets, most
// often the log's line of the angles of the lines of no finite elongation,
// whose two angles a TAB separates.
//
// QLineEdit lays its text out with tab stops a fixed 80 pixels apart and
// offers no way to change them, so a first angle that ends just short of a
// stop leaves the second one touching it ("7.6366.8"). A line with a TAB is
// therefore drawn by the field itself, where QLineEdit would draw it, but
// with the log's tab stops (log_tabs.h), which keep a gap of at least two
// blanks after every cell. The text stays the line as it was set, TAB and
// all: text() and what is copied are the log's line.
//
// The field is the program's output, so it is read-only: its line can be
// selected and copied but not typed over, and it shows no text cursor, which
// only QLineEdit could blink; so the field's own drawing serves with or
// without the keyboard focus. While part of the line is selected, QLineEdit
// draws it: the mouse selects by QLineEdit's own layout, and the highlight
// must cover what the mouse went over. A line without a TAB is always
// QLineEdit's own drawing.

#include <QLineEdit>

class QPaintEvent;

namespace qd {

class StatusField : public QLineEdit {
  Q_OBJECT

 public:
  explicit StatusField(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Whether the field draws its text itself rather than QLineEdit.
  bool DrawsOwnLine() const;
};

}  // namespace qd
