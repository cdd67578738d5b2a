#include "Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace lumen {

namespace {
std::atomic<bool> logEnabled{true};

// One write per line so that lines from several threads do not interleave. "log: " tells the
// game's lines from the host program's own messages on the same stream.
void writeLine(const char* prefix, const char* format, va_list args) {
    char buffer[1024];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::string line = "log: ";
    if (prefix) line += std::string(prefix) + ": ";
    line += buffer;
    line += '\n';
    fputs(line.c_str(), stderr);
}
}  // namespace

void logMessage(const char* format, ...) {
    if (!logEnabled) return;
    va_list args;
    va_start(args, format);
    writeLine(nullptr, format, args);
    va_end(args);
}

void logTag(const char* tag, const char* format, ...) {
    if (!logEnabled) return;
    va_list args;
    va_start(args, format);
    writeLine(tag ? tag : "", format, args);
    va_end(args);
}

void setLogEnabled(bool enabled) { logEnabled = enabled; }

}  // namespace lumen
