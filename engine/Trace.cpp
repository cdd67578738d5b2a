#include "Trace.h"

#include <mutex>

namespace lumen {

namespace {
// Recursive so that a sink may itself emit; the lock keeps lines from other threads whole.
std::recursive_mutex& traceMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
Trace::Sink& traceSink() {
    static Trace::Sink sink;
    return sink;
}
}  // namespace

void Trace::setSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(traceMutex());
    traceSink() = std::move(sink);
}

bool Trace::isOn() {
    std::lock_guard<std::recursive_mutex> lock(traceMutex());
    return static_cast<bool>(traceSink());
}

void Trace::emit(const std::string& kind, const std::string& detail) {
    std::lock_guard<std::recursive_mutex> lock(traceMutex());
    if (traceSink()) traceSink()(kind, detail);
}

}  // namespace lumen
