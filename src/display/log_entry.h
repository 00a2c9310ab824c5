#pragma once
// The Info log's entries: the start of a run, a single step and the end of an
// animation, made from the model as it stands. The window appends the text as
// plain text, styles the spans and sets the status field; nothing here
// touches a widget.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_state.h"
#include "model/observer.h"
#include "platform/shapes.h"

namespace qd {

// The log's one line-end sequence.
inline constexpr std::string_view kLogEol = "\n";

// A styled stretch of an entry. Positions count from the start of the entry's
// text: `start`/`length` in UTF-16 code units (the positions of a Qt text
// document and a QString), `utf8Start`/`utf8Length` in bytes of `text`.
struct LogSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t utf8Start = 0;
  std::size_t utf8Length = 0;
  bool bold = false;
  bool underline = false;
  Colour colour = 0;  // 0xAARRGGBB, AA transparency
};

struct LogEntry {
  bool written = false;     // false: the kind matched none, nothing to append
  std::string text;         // UTF-8, every line ended by kLogEol
  std::vector<LogSpan> spans;
  std::optional<std::string> status;  // the status field's new text, if any
  bool redrawStatusNow = false;       // redraw the status field at once (animation)
};

// The entry of a kind: a start of run, a single step or an animation; the
// rotate and rescale kinds give an entry with `written` false.
// `shortDate` and `shortTime` are the current local date and time in the
// user's short forms, used by the run header.
//
// The run header is one span: bold, underlined, colour 0x00FF0202, covering
// the header line without its line end (its trailing blanks included).
LogEntry BuildLogEntry(const ModelState& m, LogEntryKind kind, std::string_view shortDate,
                       std::string_view shortTime);

}  // namespace qd
