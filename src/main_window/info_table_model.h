#pragma once
// The Info table's rows as a model for a QTableView: row s is step s of one
// record row of the model's line records, formatted when the view asks for
// it. Nothing is stored per row, so a history of millions of steps opens at
// once and costs the table no memory; a step adds its row by telling the
// view one row was inserted. Its delegate lays out the cells' text and
// gives their tooltips; its header lays out the captions.

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <cstdint>

#include "model/model_state.h"

namespace qd {

class InfoTableModel : public QAbstractTableModel {
 public:
  // Rows are shaded by their index alone: step 0 white, then alternating.
  static constexpr QRgb kEvenRow = 0xFFFFFF;
  static constexpr QRgb kOddRow = 0xF6F6F6;

  InfoTableModel(const ModelState& model, QObject* parent);

  void Clear();
  // Shows `rows` rows of record row `record`. One row more of the same record
  // is an insertion; anything else resets the view.
  void Show(std::int64_t record, std::int64_t rows);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const ModelState& model_;
  std::int64_t record_ = 0;
  int rows_ = 0;
};

// Lays out the text of the table's cells and answers the tooltips the view
// asks for.
// - Numbers read left to right in every layout: a right-to-left paragraph
//   would show -30.0 as "30.0-" and .12671 as "12671.". A cell keeps the side
//   its layout puts the text on.
// - The columns cannot be widened, so a number they cut with "…" shows whole
//   in the cell's tooltip; a cell the column shows whole has no tooltip. A
//   dash gives the reason the model answers for it, however wide the column.
class InfoTableDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  // The tooltip of the cell `index` drawn with `option` (the view's option,
  // its rect the cell's): the dash's reason, or the whole text where the
  // column cuts it; empty where it has none.
  QString ToolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// The table's column captions, read left to right in every layout as the
// cells are: a right-to-left paragraph would show "Finite Ext." as
// ".Finite Ext". A caption keeps the side its layout puts it on.
class InfoTableHeader : public QHeaderView {
 public:
  explicit InfoTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace qd
