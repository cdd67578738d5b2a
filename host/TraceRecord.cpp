#include "TraceRecord.h"

namespace host {

void TraceRecord::add(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
}

bool TraceRecord::takeLineContaining(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool found = containsLocked(text);
    lines_.clear();
    return found;
}

bool TraceRecord::hasLineContaining(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return containsLocked(text);
}

size_t TraceRecord::uncheckedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
}

bool TraceRecord::containsLocked(const std::string& text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace host
