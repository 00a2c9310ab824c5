#pragma once
// The Info log's columns. The log's lines are tab-separated; fixed tab stops
// cannot serve them all (a caption of any width, values of any length, a
// column head reached by six tabs from the line start), so every appended line
// gets tab stops of its own, measured in the log's font:
//
// - The principal axes table of a step or an animation entry (its head line
//   and the rows of the largest and the smallest axis) shares three columns:
//   the first starts past the widest row caption, each next one past the
//   widest cell of the column before, so every head stands over its values.
// - Any other line puts each cell at the next stop of a fixed grid that
//   leaves at least a small gap after the cell before, so no two values touch.
//   The status field under the plot lays out its copy of a log line the same
//   way.

#include <QList>
#include <QTextOption>

class QFont;
class QString;
class QTextDocument;

namespace qd {

// Sets the tab stops of every block from block number `firstBlock` to the end
// of the document, from the blocks' text and the document's default font.
void SetLogTabStops(QTextDocument& document, int firstBlock);

// The stops of one line outside the principal axes table, measured in `font`:
// each cell at the first grid stop at least a small gap past the cell before.
QList<QTextOption::Tab> FlowingTabStops(const QString& line, const QFont& font);

}  // namespace qd
