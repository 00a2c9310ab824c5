#include "main_window/info_table_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "model/info_table.h"

namespace qd {

namespace {

constexpr int kColumns = 5;

const char* const kHeaders[kColumns] = {"Step", "Length", "Angle", "Incr. Ext.", "Finite Ext."};

// A view counts its rows in an int; a history longer than that shows its
// first rows only.
int RowsToShow(std::int64_t rows) {
  return static_cast<int>(std::clamp<std::int64_t>(rows, 0, std::numeric_limits<int>::max()));
}

// Whether the style draws the cell's text whole. The item view styles cut a
// line that is wider than the cell's text rectangle less the focus frame's
// margin and one pixel on either side, measured by a text layout in the
// cell's font; this measures it the same way.
bool TextFits(const QStyleOptionViewItem& cell) {
  const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
  const QRect text =
      style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget).adjusted(margin, 0, -margin, 0);
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  option.setTextDirection(cell.direction);
  QTextLayout layout(cell.text, cell.font);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(text.width());
  layout.endLayout();
  return !line.isValid() || line.naturalTextWidth() <= text.width();
}

}  // namespace

InfoTableModel::InfoTableModel(const ModelState& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model) {}

void InfoTableModel::Clear() { Show(record_, 0); }

void InfoTableModel::Show(std::int64_t record, std::int64_t rows) {
  const int count = RowsToShow(rows);
  if (record == record_ && count == rows_) {
    // Same rows, but their records may have been rewritten (a file opened
    // over a model of the same length): every shown cell is read again.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumns - 1));
    return;
  }
  if (record == record_ && count > rows_) {
    // The rows shown so far keep their text: a step only adds rows.
    beginInsertRows(QModelIndex(), rows_, count - 1);
    rows_ = count;
    endInsertRows();
    return;
  }
  beginResetModel();
  record_ = record;
  rows_ = count;
  endResetModel();
}

int InfoTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int InfoTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant InfoTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= kColumns) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const std::int64_t step = index.row();
      return QString::fromStdString(TableCell(step, model_.allLines.At(record_, step), index.column()));
    }
    case Qt::ToolTipRole: {
      // The mark is explained where it shows.
      const std::string_view reason = UnmeasuredReason(model_.allLines, record_, index.row(), index.column());
      if (reason.empty()) return {};
      return QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
    }
    case Qt::BackgroundRole:
      return QColor(index.row() % 2 == 0 ? kEvenRow : kOddRow);
    default:
      return {};
  }
}

QVariant InfoTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
    return QString::fromLatin1(kHeaders[section]);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags InfoTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void InfoTableDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The side first, while the option still has the layout's direction; then
  // the text is laid out left to right on that side.
  option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment);
  option->direction = Qt::LeftToRight;
}

void InfoTableHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  // The side while the option has the layout's direction, as for the cells.
  option->textAlignment = QStyle::visualAlignment(option->direction, option->textAlignment);
}

void InfoTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  // The style draws the caption with the painter's direction; the section's
  // frame keeps the option's.
  const Qt::LayoutDirection layout = painter->layoutDirection();
  painter->setLayoutDirection(Qt::LeftToRight);
  QHeaderView::paintSection(painter, rect, logicalIndex);
  painter->setLayoutDirection(layout);
}

QString InfoTableDelegate::ToolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const QString reason = index.data(Qt::ToolTipRole).toString();
  if (!reason.isEmpty()) return reason;
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  return TextFits(cell) ? QString() : cell.text;
}

bool InfoTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip)
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString tip = ToolTip(option, index);
  if (tip.isEmpty()) {
    // No tip of another cell stays up over this one.
    QToolTip::hideText();
    return false;
  }
  // The tip goes when the mouse leaves the cell.
  QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
  return true;
}

}  // namespace qd
