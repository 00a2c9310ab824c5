#pragma once
// What the model needs of the main window, and nothing more. The model never
// reaches a widget: it fills the Info table, refills the line chooser, asks
// for log entries and repaints through this interface, which the main window
// implements and the tests fake.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// The five cells of one Info table row: step, length, angle, incremental and
// finite extension, already formatted.
using TableRowCells = std::array<std::string, 5>;

// The kinds of log entry: the start of a run (objects placed, or the model
// reverted), one deformation step, the end of an animation, and the rotation
// and rescaling of the objects, which the log does not record.
enum class LogEntryKind { StartOfRun, SingleStep, Animation, RotateObjects, RescaleObjects };

// The kind's name as the user reads it ("Start of Run", "Single step", ...).
constexpr std::string_view LogEntryKindName(LogEntryKind kind) {
  switch (kind) {
    case LogEntryKind::StartOfRun: return "Start of Run";
    case LogEntryKind::SingleStep: return "Single step";
    case LogEntryKind::Animation: return "Animation";
    case LogEntryKind::RotateObjects: return "Rotate Objects";
    case LogEntryKind::RescaleObjects: return "Rescale Objects";
  }
  return "";
}

struct CanvasSize {
  int width = 0;
  int height = 0;
};

// The plot canvas as the window is designed: what a model gets where no
// window measures one (the manual's figures, benchmarks, tests).
constexpr CanvasSize kDesignCanvasSize{1247, 650};

class ModelObserver {
 public:
  virtual ~ModelObserver() = default;

  // --- Info table (one row per step, row s shows step s) --------------------
  // The table is a view of one record row of allLines: it keeps no text of
  // its own and formats a row (TableCells, info_table.h) only when it shows
  // it, so a history of millions of steps costs no per-step text.
  virtual void ClearTable() = 0;
  virtual int TableRowCount() const = 0;
  // The table shows `rows` rows, row s being step s of record row `record`
  // (allLines.At, zeros where the history holds no record). Showing one row
  // more of the same record is how a step adds its row.
  virtual void ShowTableRows(std::int64_t record, std::int64_t rows) = 0;

  // --- Line chooser beside the table -----------------------------------------
  // Replaces every row; runs no change handler.
  virtual void SetChooserRows(const std::vector<std::string>& rows) = 0;
  // The selected row, -1 when none.
  virtual int ChooserIndex() const = 0;
  // Selects a row and runs the chooser's change handler (the table refill),
  // whether or not the selection changed.
  virtual void SelectChooserRow(int index) = 0;

  // --- Info log ---------------------------------------------------------------
  // Appends the log entry of a kind for the model as it now stands; the
  // rotate and rescale kinds write nothing.
  virtual void RecordStep(LogEntryKind kind) = 0;
  // Appends plain text (UTF-8) to the log, never interpreted as markup.
  virtual void AppendLogText(std::string_view utf8) = 0;
  // The log's whole plain text (UTF-8).
  virtual std::string LogText() const = 0;

  // --- Canvases and window -----------------------------------------------------
  virtual CanvasSize PlotCanvasSize() const = 0;
  // Sizes the window so that the plot canvas becomes width x height again.
  virtual void RestorePlotCanvasSize(int width, int height) = 0;
  virtual void InvalidatePlot() = 0;
  virtual void InvalidateMohr() = 0;
  // The menu check marks in the model changed; the menus should show them.
  virtual void MarksChanged() = 0;
};

// A window that keeps nothing: every request is ignored, the table always
// reads as empty and the plot canvas has the given size. For running the
// model where there is no window (the manual's figures, the benchmarks).
class NullObserver : public ModelObserver {
 public:
  explicit NullObserver(CanvasSize canvas = kDesignCanvasSize) : canvas_(canvas) {}
  void ClearTable() override {}
  int TableRowCount() const override { return 0; }
  void ShowTableRows(std::int64_t, std::int64_t) override {}
  void SetChooserRows(const std::vector<std::string>&) override {}
  int ChooserIndex() const override { return 0; }
  void SelectChooserRow(int) override {}
  void RecordStep(LogEntryKind) override {}
  void AppendLogText(std::string_view) override {}
  std::string LogText() const override { return {}; }
  CanvasSize PlotCanvasSize() const override { return canvas_; }
  void RestorePlotCanvasSize(int, int) override {}
  void InvalidatePlot() override {}
  void InvalidateMohr() override {}
  void MarksChanged() override {}

 private:
  CanvasSize canvas_;
};

}  // namespace qd
