#pragma once
// printf-style log to standard error; logTag stands in for the Android log with a tag.
namespace lumen {

void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Off by default on the host when tests run quiet.
void setLogEnabled(bool enabled);

}  // namespace lumen
