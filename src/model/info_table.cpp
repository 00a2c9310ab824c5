#include "model/info_table.h"

#include <cmath>

#include "platform/number_text.h"

namespace qd {

namespace {

// The record's value a column shows; none for the step number.
const double* CellValue(const LineData& record, int column) {
  switch (column) {
    case 1: return &record.length;
    case 2: return &record.angle;
    case 3: return &record.incrExt;
    case 4: return &record.finiteExt;
    default: return nullptr;
  }
}

}  // namespace

bool CellUnmeasured(const LineData& record, int column) {
  const double* value = CellValue(record, column);
  if (value == nullptr) return false;
  // A length is always measured; only a model file can bring one that is
  // not finite.
  return column == 1 ? !std::isfinite(*value) : !Measured(*value);
}

std::string_view UnmeasuredReason(const Grid<LineData>& lines, std::int64_t row, std::int64_t step, int column) {
  const LineData record = lines.At(row, step);
  if (!CellUnmeasured(record, column)) return {};
  // Steps store kUnmeasured and never a NaN or an infinity; those only an
  // older model file can bring.
  if (!std::isfinite(*CellValue(record, column)))
    return "Not a number: the model file holds no measure here, as earlier versions of the program "
           "could store.";
  // An extension a step measured against a length such a file left without
  // a number: the line was never too short, the number is missing.
  const auto noReference = [&](std::int64_t referenceStep) {
    return step >= 1 && !std::isfinite(lines.At(row, referenceStep).length);
  };
  switch (column) {
    case 2: return "Cannot be measured: at this step the line is too short for the precision of its end points.";
    case 3:
      if (noReference(step - 1))
        return "Cannot be measured: the model file holds no number for the line's length at the step before, "
               "which this extension compares with, as earlier versions of the program could store.";
      return "Cannot be measured: the line is too short for the precision of its end points, at this step "
             "or at the step before, whose length this extension compares with.";
    default:
      if (noReference(0))
        return "Cannot be measured: the model file holds no number for the line's length at step 0, "
               "which this extension compares with, as earlier versions of the program could store.";
      return "Cannot be measured: the line is too short for the precision of its end points, at this step "
             "or at step 0, whose length this extension compares with.";
  }
}

std::string TableCell(std::int64_t step, const LineData& record, int column) {
  if (CellUnmeasured(record, column)) return std::string(kUnmeasuredMark);
  switch (column) {
    case 0: return IntToText(step);
    case 1: return FormatMask(record.length, "#####.0");
    case 2: return FormatMask(record.angle, "-##.0");
    case 3: return FormatMask(record.incrExt, "-##.0#####");
    case 4: return FormatMask(record.finiteExt, "-##.0#####");
    default: return {};
  }
}

TableRowCells TableCells(std::int64_t step, const LineData& record) {
  return {TableCell(step, record, 0), TableCell(step, record, 1), TableCell(step, record, 2),
          TableCell(step, record, 3), TableCell(step, record, 4)};
}

std::vector<std::string> ChooserEntries(std::int64_t nlines) {
  std::vector<std::string> rows = {"Triangle bisector 1", "Triangle bisector 2",
                                   "Triangle bisector 3"};
  for (std::int64_t i = 1; i <= nlines; ++i) rows.push_back("Line " + IntToText(i));
  return rows;
}

void RefillInfoTable(const ModelState& m, ModelObserver& observer) {
  // Entry e shows record row e + 1; with no entry chosen (-1) that is row 0,
  // which no step writes and which reads as zeros.
  const std::int64_t row = static_cast<std::int64_t>(observer.ChooserIndex()) + 1;
  if (row > m.nlines + 3) {
    // Selecting entry 0 runs this handler again, which fills the table for
    // it; entry 0 (row 1) always exists, so that inner run cannot recurse.
    observer.SelectChooserRow(0);
    return;
  }
  // While new objects wait to be dragged out, nlines may already name rows
  // the history does not hold yet: At reads those as zeros.
  observer.ShowTableRows(row, m.nstep < 0 ? 0 : m.nstep + 1);
}

void ResetChooser(const ModelState& m, ModelObserver& observer) {
  observer.SetChooserRows(ChooserEntries(m.nlines));
  observer.SelectChooserRow(0);
}

}  // namespace qd
