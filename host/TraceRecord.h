#pragma once
// The trace lines a script has not checked yet: expect-trace looks through those since the last
// check. Lines may come from Java threads while the script waits.
#include <mutex>
#include <string>
#include <vector>

namespace host {

class TraceRecord {
public:
    // One line as the trace prints it, without its line break.
    void add(const std::string& line);
    // Whether an unchecked line contains the text; afterwards every line so far counts as
    // checked.
    bool takeLineContaining(const std::string& text);
    // Whether an unchecked line contains the text; the lines stay unchecked.
    bool hasLineContaining(const std::string& text) const;
    size_t uncheckedCount() const;

private:
    bool containsLocked(const std::string& text) const;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace host
