#pragma once
// The Info table's rows and the line chooser's entries, made by the model so
// that the window only shows text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

// The five cells of the row of one step: the step number, then the record's
// length ("#####.0"), angle ("-##.0"), incremental and finite extension
// ("-##.0#####"). A value that is no measure (kUnmeasured, or NaN or an
// infinity from an older model file) shows kUnmeasuredMark instead.
inline constexpr std::string_view kUnmeasuredMark = "\u2014";  // an em dash
TableRowCells TableCells(std::int64_t step, const LineData& record);
// One of those cells (column 0 to 4), for a view that formats what it shows.
std::string TableCell(std::int64_t step, const LineData& record, int column);
// Whether that cell shows kUnmeasuredMark.
bool CellUnmeasured(const LineData& record, int column);
// Why the cell of record row `row` at step `step` in `lines` shows
// kUnmeasuredMark, in a sentence for its tooltip; empty where it shows a
// number. Each column gives its own reason: an angle is measured at its step
// alone, an extension against the length it compares with (at step 0, or at
// the step before), and a value that is not a number came from an older model
// file. Such a file may also hold no number for the length an extension
// compares with: a step applied after opening it cannot measure that
// extension, and the reason names the missing length.
std::string_view UnmeasuredReason(const Grid<LineData>& lines, std::int64_t row, std::int64_t step, int column);

// The chooser's rows: the three bisectors, then "Line 1" ... "Line n".
std::vector<std::string> ChooserEntries(std::int64_t nlines);

// The chooser's change handler: shows the table, rows 0 to nstep, for the
// entry the chooser shows. An entry beyond the lines in use falls back to the
// first one; a record the history does not hold yet (new lines chosen while
// objects wait to be dragged out) reads as zeros.
void RefillInfoTable(const ModelState& m, ModelObserver& observer);

// Empties the chooser, fills it with ChooserEntries(nlines) and selects its
// first row (which refills the table).
void ResetChooser(const ModelState& m, ModelObserver& observer);

}  // namespace qd
