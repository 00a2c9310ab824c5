#include "main_window/status_field.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "main_window/log_tabs.h"

namespace qd {

namespace {

// QLineEdit's own margins between its contents rectangle and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The text as QLineEdit shows it: control characters other than the TAB, and
// the separators that would break the line, become blanks. One character for
// one, so positions in the text stay positions in the layout.
QString ShownText(QString text) {
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
        c == QChar::ObjectReplacementCharacter)
      c = u' ';
  }
  return text;
}

}  // namespace

StatusField::StatusField(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

bool StatusField::DrawsOwnLine() const {
  return text().contains(u'\t') && !hasSelectedText() && echoMode() == QLineEdit::Normal &&
         layoutDirection() == Qt::LeftToRight;
}

void StatusField::paintEvent(QPaintEvent* event) {
  if (!DrawsOwnLine()) {
    QLineEdit::paintEvent(event);
    return;
  }

  // The frame, the contents rectangle and the line's place in it as QLineEdit
  // has them, so the text before the first TAB stands where QLineEdit puts it.
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  painter.setClipRect(contents);

  const QString shown = ShownText(text());
  QTextLayout layout(shown, font());
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  option.setTabs(FlowingTabStops(shown, font()));
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();

  const QFontMetrics metrics = fontMetrics();
  const int height = std::max(metrics.boundingRect(shown).height(), metrics.height());
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  int top = contents.y() + (contents.height() - height + 1) / 2;
  if (align & Qt::AlignTop) top = contents.y() + kVerticalMargin;
  if (align & Qt::AlignBottom) top = contents.y() + contents.height() - height - kVerticalMargin;
  const QRect lineRect(contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, height);

  // A line that fits is aligned; a longer one shows the text cursor's end,
  // as QLineEdit scrolls to it (after the line is set, its end).
  const int used = qRound(line.naturalTextWidth()) + 1;
  int scroll = 0;
  if (used <= lineRect.width()) {
    if (align & Qt::AlignRight) scroll = used - lineRect.width() + 1;
    if (align & Qt::AlignHCenter) scroll = (used - lineRect.width()) / 2;
  } else {
    scroll = std::max(0, qRound(line.cursorToX(cursorPosition())) - lineRect.width() + 1);
  }

  painter.setPen(palette().text().color());
  layout.draw(&painter, lineRect.topLeft() - QPoint(scroll, qRound(line.ascent()) - metrics.ascent()));
}

}  // namespace qd
