/*
 * Formats each recorded table row afresh from the model's line records. On a chooser selection it
 * counts the change and then refills the info table through this observer.
 */
#include "support/fake_observer.h"

#include "model/info_table.h"

namespace qd::test {

void FakeObserver::ShowTableRows(std::int64_t record, std::int64_t rows) {
  tableRecord = record;
  table.resize(static_cast<std::size_t>(rows));
  for (std::size_t s = 0; s < table.size(); ++s)
    table[s] = TableCells(static_cast<std::int64_t>(s), state_.allLines.At(record, static_cast<std::int64_t>(s)));
}

void FakeObserver::SelectChooserRow(int index) {
  chooserIndex = index;
  ++chooserChanges;
  RefillInfoTable(state_, *this);
}

}  // namespace qd::test
