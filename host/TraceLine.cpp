#include "TraceLine.h"

#include <cstdio>

namespace host {

std::string traceLine(double seconds, const std::string& kind, const std::string& detail) {
    char time[32];
    snprintf(time, sizeof time, "%.3f ", seconds);
    return time + kind + " " + traceText(detail) + "\n";
}

std::string traceText(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\\')
            line += "\\\\";
        else
            line += c;
    }
    return line;
}

}  // namespace host
