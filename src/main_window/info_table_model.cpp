#include "main_window/info_table_model.h"

#include <QString>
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

}  // namespace qd
