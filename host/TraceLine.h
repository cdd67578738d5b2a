#pragma once
#include <string>

namespace host {

// "<seconds with 3 decimals> <kind> <detail>\n", one line per event: line breaks and
// backslashes inside the detail (share texts have several lines) are written as \n, \r and \\.
std::string traceLine(double seconds, const std::string& kind, const std::string& detail);
// The text with line breaks and backslashes written as the trace writes them.
std::string traceText(const std::string& text);

}  // namespace host
