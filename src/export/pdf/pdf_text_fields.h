#pragma once
// Text helper of the PDF writer for the text it lays out.
// It works on views, never on copies: a text is measured once per line
// written.

#include <string_view>
#include <vector>

#include "platform/text_compare.h"

namespace qd::pdf {

// Fields of text split at a separator; an empty text is one empty field.
inline std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace qd::pdf
