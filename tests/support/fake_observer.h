#pragma once
// A recording stand-in for the main window: keeps the table, the chooser, the
// log and the repaint requests in plain members for the tests to inspect.

#include <functional>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "model/observer.h"

namespace qd::test {

class FakeObserver : public ModelObserver {
 public:
  explicit FakeObserver(ModelState& state) : state_(state) {}

  void ClearTable() override {
    table.clear();
    tableRecord = -1;
  }
  int TableRowCount() const override { return static_cast<int>(table.size()); }
  // Keeps the rows as text, as a test reads them, all formatted afresh from
  // the model as a view that shows them would.
  void ShowTableRows(std::int64_t record, std::int64_t rows) override;

  void SetChooserRows(const std::vector<std::string>& rows) override {
    chooser = rows;
    chooserIndex = rows.empty() ? -1 : chooserIndex;
    if (chooserIndex >= static_cast<int>(rows.size())) chooserIndex = -1;
  }
  int ChooserIndex() const override { return chooserIndex; }
  void SelectChooserRow(int index) override;

  void RecordStep(LogEntryKind kind) override { recordedKinds.emplace_back(LogEntryKindName(kind)); }
  void AppendLogText(std::string_view utf8) override { log.append(utf8); }
  std::string LogText() const override { return log; }

  CanvasSize PlotCanvasSize() const override { return canvas; }
  void RestorePlotCanvasSize(int width, int height) override { canvas = {width, height}; }
  void InvalidatePlot() override { ++plotInvalidations; }
  void InvalidateMohr() override { ++mohrInvalidations; }
  void MarksChanged() override { ++marksChanges; }

  std::vector<TableRowCells> table;
  std::int64_t tableRecord = -1;  // the record row the table shows
  std::vector<std::string> chooser = {"Triangular bisector 1", "Triangular bisector 2",
                                      "Triangular bisector 3"};
  int chooserIndex = 0;
  int chooserChanges = 0;  // runs of the change handler
  std::vector<std::string> recordedKinds;
  std::string log;
  CanvasSize canvas = kDesignCanvasSize;
  int plotInvalidations = 0;
  int mohrInvalidations = 0;
  int marksChanges = 0;

 private:
  ModelState& state_;
};

}  // namespace qd::test
