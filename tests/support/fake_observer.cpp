#include "support/fake_observer.h"

#include "model/info_table.h"

namespace qd::test {

void FakeObserver::SelectChooserRow(int index) {
  chooserIndex = index;
  ++chooserChanges;
  RefillInfoTable(state_, *this);
}

}  // namespace qd::test
