#pragma once
#include <cstddef>
#include <string>

namespace host {

// 'text' for messages: printable text (UTF-8 included) as it is, a quote or backslash and every
// other byte escaped (\n, \t, \xNN), so a message never carries raw bytes of its input. A text
// longer than kMaxQuotedCharacters is cut there, and its length in bytes follows.
constexpr size_t kMaxQuotedCharacters = 200;
std::string quoted(const std::string& text);

}  // namespace host
