#include "MessageBox.h"

#include "Trace.h"

namespace lumen {

namespace {
std::vector<MessageBoxRecord>& records() {
    static std::vector<MessageBoxRecord> shown;
    return shown;
}
}  // namespace

void showMessageBox(const std::string& message, const std::string& title) {
    records().push_back({message, title});
    Trace::emit("message", title + "|" + message);
}

const std::vector<MessageBoxRecord>& shownMessageBoxes() { return records(); }

void clearMessageBoxes() { records().clear(); }

}  // namespace lumen
