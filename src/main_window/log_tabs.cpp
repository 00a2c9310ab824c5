#include "main_window/log_tabs.h"

#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace qd {

namespace {

constexpr QChar kTab = u'\t';

// The row captions of the principal axes table, step and animation forms.
const char* const kRowCaptions[] = {"     Largest Principal Axis:", "     Smallest Principal Axis:",
                                    "     Largest Principal Axis;", "     Smallest Principal Axis;"};

bool IsAxesRow(const QString& line) {
  for (const char* caption : kRowCaptions)
    if (line.startsWith(QLatin1String(caption))) return true;
  return false;
}

// The head line: six tabs then "Length" (step), or blanks, a tab and
// "Length" (animation).
bool IsAxesHead(const QString& line) {
  const QString trimmed = line.trimmed();
  return trimmed.startsWith(QLatin1String("Length")) && line.contains(kTab) &&
         line.left(line.indexOf(QLatin1String("Length"))).trimmed().isEmpty();
}

class TabPlanner {
 public:
  explicit TabPlanner(const QFont& font) : metrics_(font) {
    gap_ = std::max<qreal>(6, metrics_.horizontalAdvance(QStringLiteral("  ")));
    grid_ = std::max<qreal>(8, metrics_.horizontalAdvance(QStringLiteral("0000")));
  }

  qreal Width(const QString& text) const { return metrics_.horizontalAdvance(text); }

  // Each cell at the first grid stop at least a gap past the cell before.
  QList<QTextOption::Tab> Flowing(const QString& line) const {
    QList<QTextOption::Tab> tabs;
    const QStringList cells = line.split(kTab);
    qreal x = 0;
    for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
      const qreal end = x + Width(cells[i]);
      // An empty cell is a tab right after a tab: it moves on by one grid step.
      x = std::ceil((end + (cells[i].isEmpty() ? 1 : gap_)) / grid_) * grid_;
      tabs.append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
    return tabs;
  }

  // The three column starts of a principal axes table from its head and rows.
  QList<qreal> AxesColumns(const QString& head, const QList<QString>& rows) const {
    qreal caption = Width(head.left(head.indexOf(kTab)));
    for (const char* c : kRowCaptions) caption = std::max(caption, Width(QString::fromLatin1(c) + QStringLiteral("   ")));
    qreal widths[3] = {0, 0, 0};
    const auto measure = [&](const QStringList& cells) {
      for (int k = 0; k < 3 && k < cells.size(); ++k) widths[k] = std::max(widths[k], Width(cells[k]));
    };
    QStringList headCells = head.split(kTab, Qt::SkipEmptyParts);
    if (!headCells.isEmpty() && headCells.front().trimmed().isEmpty()) headCells.removeFirst();
    measure(headCells);
    for (const QString& row : rows) {
      QStringList cells = row.split(kTab);
      caption = std::max(caption, Width(cells.takeFirst()));
      measure(cells);
    }
    QList<qreal> columns;
    qreal x = caption + gap_;
    for (qreal width : widths) {
      columns.append(x);
      x += width + gap_;
    }
    return columns;
  }

 private:
  QFontMetricsF metrics_;
  qreal gap_ = 6;
  qreal grid_ = 8;
};

void SetTabs(QTextBlock block, const QList<QTextOption::Tab>& tabs) {
  if (block.blockFormat().tabPositions() == tabs) return;
  QTextBlockFormat format;
  format.setTabPositions(tabs);
  QTextCursor(block).mergeBlockFormat(format);
}

QList<QTextOption::Tab> Stops(const QList<qreal>& positions) {
  QList<QTextOption::Tab> tabs;
  for (qreal x : positions) tabs.append(QTextOption::Tab(x, QTextOption::LeftTab));
  return tabs;
}

}  // namespace

QList<QTextOption::Tab> FlowingTabStops(const QString& line, const QFont& font) {
  return TabPlanner(font).Flowing(line);
}

void SetLogTabStops(QTextDocument& document, int firstBlock) {
  const TabPlanner planner(document.defaultFont());
  QTextBlock block = document.findBlockByNumber(std::max(0, firstBlock));
  while (block.isValid()) {
    const QString line = block.text();
    if (IsAxesHead(line)) {
      // The head and the rows right below it form one table.
      QList<QTextBlock> rowBlocks;
      QList<QString> rows;
      for (QTextBlock next = block.next(); next.isValid() && IsAxesRow(next.text()); next = next.next()) {
        rowBlocks.append(next);
        rows.append(next.text());
      }
      const QList<qreal> columns = planner.AxesColumns(line, rows);
      // The head reaches the first column after its leading tabs, however
      // many: the stops before it are spread below the captions' width.
      QList<qreal> headStops;
      const qsizetype leadingTabs = line.left(line.indexOf(QLatin1String("Length"))).count(kTab);
      for (qsizetype i = 1; i < leadingTabs; ++i) headStops.append(columns.front() * i / leadingTabs);
      headStops.append(columns);
      SetTabs(block, Stops(headStops));
      for (const QTextBlock& row : rowBlocks) SetTabs(row, Stops(columns));
      block = rowBlocks.isEmpty() ? block.next() : rowBlocks.back().next();
      continue;
    }
    SetTabs(block, line.contains(kTab) ? planner.Flowing(line) : QList<QTextOption::Tab>());
    block = block.next();
  }
}

}  // namespace qd
