#pragma once
// PDF's character classes, for whatever reads a PDF's bytes back: the white
// space characters and the delimiters that end a token.

namespace qd::pdf {

inline bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
inline bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '/' || c == '%';
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace qd::pdf
