#include "main_window/status_field.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "main_window/log_tabs.h"

namespace qd {

namespace {

// Blank pixels between the sides of the style's line edit contents and the
// text, as the line edits beside the field leave them.
constexpr int kTextInset = 2;

// The line as the field shows it: control characters other than the TAB,
// and the separators that would break the line, become blanks. One character
// for one, so positions in the document stay positions in the line.
QString ShownText(QString text) {
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c == QChar::ObjectReplacementCharacter)
      c = u' ';
  }
  return text;
}

// The keys that read the line: they move or select, or copy. A read-only
// line edit claims them before any shortcut of the window, so Ctrl+C copies
// the field's selection rather than the plot; the editing keys stay the
// window's, as they are a read-only line edit's.
bool IsReadingKey(const QKeyEvent* key) {
  static constexpr QKeySequence::StandardKey kKeys[] = {
      QKeySequence::Copy,
      QKeySequence::SelectAll,
      QKeySequence::Deselect,
      QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar,
      QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine,
      QKeySequence::MoveToStartOfBlock,
      QKeySequence::MoveToEndOfBlock,
      QKeySequence::MoveToStartOfDocument,
      QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectNextChar,
      QKeySequence::SelectPreviousChar,
      QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine,
      QKeySequence::SelectStartOfBlock,
      QKeySequence::SelectEndOfBlock,
      QKeySequence::SelectStartOfDocument,
      QKeySequence::SelectEndOfDocument,
  };
  return std::any_of(std::begin(kKeys), std::end(kKeys),
                     [key](QKeySequence::StandardKey k) { return key->matches(k); });
}

}  // namespace

StatusField::StatusField(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A read-only line edit shows no text cursor; the keys still move and
  // select from where it would be.
  setCursorWidth(0);
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The field draws the line edit panel itself; the text sits in its
  // contents, which the viewport's margins mark out.
  setFrameShape(QFrame::NoFrame);
  // The panel is the ground under the text too: the viewport, which may
  // reach a pixel into the panel's edge, draws only the text.
  viewport()->setAutoFillBackground(false);
  document()->setDocumentMargin(0);
  // Text set through QPlainTextEdit's own functions is the line too.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (setting_) return;
    line_ = toPlainText();
    LayOutLine();
  });
  LayOutLine();
  PlaceText();
}

void StatusField::setText(const QString& line) {
  // The log writer sets the line with every entry, often to the line it
  // already shows: that changes nothing, neither a selection being made
  // nor a pixel.
  if (line == line_) return;
  line_ = line;
  const QString shown = ShownText(line);
  // Every step sets a new line, on whichever tab, so the line is laid out
  // just once: the old line goes and the new one comes in one edit, and the
  // new stops are set in between, while the document is empty, as Qt lays
  // out a document's whole text again whenever its text option changes;
  // setPlainText would lay the new line out twice more. The view's cursor
  // follows the inserted text to the line's end: nothing selected, as after
  // QLineEdit::setText.
  QTextCursor cursor(document());
  setting_ = true;
  cursor.beginEditBlock();
  // Inside the edit, selecting the old line skips the cursor's x, which
  // would cost a pass over the old line's layout.
  cursor.setPosition(document()->characterCount() - 1, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  SetLineOption(LineOption(shown));
  cursor.insertText(shown);
  cursor.endEditBlock();
  setting_ = false;
  // Behind another tab the line waits to be laid out until the field shows:
  // steps taken there cost the field no layout at all.
  endPending_ = !isVisibleTo(window());
  if (!endPending_) ShowLineEnd();
}

void StatusField::ShowLineEnd() {
  // The line is laid out here, the one time: its width sets the view's
  // scroll range. The end in view is the range's far end, the right one in
  // either layout, as the line reads left to right; a line that fits has no
  // range. ensureCursorVisible would come to the same, but asks Qt for the
  // cursor's rectangle, which costs several times the layout itself.
  const QTextBlock block = document()->firstBlock();
  document()->documentLayout()->blockBoundingRect(block);
  QScrollBar& bar = *horizontalScrollBar();
  bar.setValue(isRightToLeft() ? bar.minimum() : bar.maximum());
}

QTextOption StatusField::LineOption(const QString& shown) const {
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  // The line is the log's, Latin text and numbers: left to right in every
  // layout, as the log shows it. A right-to-left paragraph would put the
  // second angle before the first and measure the stops from the right.
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
  option.setTabs(FlowingTabStops(shown, document()->defaultFont()));
  return option;
}

void StatusField::SetLineOption(const QTextOption& option) {
  // Setting the option lays the document out again, so an option that
  // changes nothing is not set: successive angle lines mostly share stops.
  const QTextOption old = document()->defaultTextOption();
  if (old.tabs() == option.tabs() && old.wrapMode() == option.wrapMode() &&
      old.textDirection() == option.textDirection() && old.alignment() == option.alignment() &&
      old.flags() == option.flags())
    return;
  document()->setDefaultTextOption(option);
}

void StatusField::LayOutLine() { SetLineOption(LineOption(ShownText(line_))); }

QStyleOptionFrame StatusField::PanelOption() const {
  // The option a read-only QLineEdit draws its panel with.
  QStyleOptionFrame option;
  option.initFrom(this);
  option.rect = rect();
  option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return option;
}

void StatusField::PlaceText() {
  const QStyleOptionFrame panel = PanelOption();
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const QTextBlock block = document()->firstBlock();
  const int line = static_cast<int>(std::ceil(document()->documentLayout()->blockBoundingRect(block).height()));
  // The line centred in the contents. The viewport is a pixel taller than
  // the line at least, so the view never finds a line it could scroll to.
  const int top = contents.top() + std::max(0, (contents.height() - line + 1) / 2);
  const int bottom = std::max(contents.bottom() + 1, top + line + 1);
  setViewportMargins(contents.left() + kTextInset, top, width() - contents.right() - 1 + kTextInset,
                     std::max(0, height() - bottom));
}

QSize StatusField::LineEditHint(bool minimum) const {
  std::optional<QSize>& cached = minimum ? minimumHint_ : hint_;
  if (!cached) {
    // Measured by a line edit of the same font and style, so the field
    // stands as high as the fields beside it whatever the style makes them.
    QLineEdit probe;
    probe.setStyle(style());
    probe.setFont(font());
    probe.setReadOnly(true);
    cached = minimum ? probe.minimumSizeHint() : probe.sizeHint();
  }
  return *cached;
}

QSize StatusField::sizeHint() const { return LineEditHint(false); }

QSize StatusField::minimumSizeHint() const { return LineEditHint(true); }

bool StatusField::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (IsReadingKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::Paint: {
      // The field's own paint event, apart from its viewport's: the panel.
      QPainter painter(this);
      const QStyleOptionFrame panel = PanelOption();
      style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
      return true;
    }
    default:
      break;
  }
  return QPlainTextEdit::event(event);
}

void StatusField::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      hint_.reset();
      minimumHint_.reset();
      updateGeometry();
      LayOutLine();
      PlaceText();
      ensureCursorVisible();
      break;
    case QEvent::LayoutDirectionChange:
      LayOutLine();
      ensureCursorVisible();
      break;
    default:
      break;
  }
}

void StatusField::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  PlaceText();
  ensureCursorVisible();
}

void StatusField::showEvent(QShowEvent* event) {
  QPlainTextEdit::showEvent(event);
  if (endPending_) {
    endPending_ = false;
    ShowLineEnd();
  }
}

void StatusField::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  update();  // the panel shows the focus
}

void StatusField::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  // As a line edit does, the field lets go of its selection when the user
  // moves on, and keeps it while another window or a menu is in front.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
      cursor.clearSelection();
      setTextCursor(cursor);
    }
  }
  update();
}

void StatusField::wheelEvent(QWheelEvent* event) {
  // A line edit does not scroll by the wheel; the page under it may.
  event->ignore();
}

QMimeData* StatusField::createMimeDataFromSelection() const {
  // The selected part of the line as it was set, TAB and all.
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(line_.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
  return data;
}

}  // namespace qd
