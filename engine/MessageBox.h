#pragma once
#include <string>
#include <vector>

namespace lumen {

// A system message box; on the host it is recorded (and traced as "message <title>|<text>").
void showMessageBox(const std::string& message, const std::string& title);

struct MessageBoxRecord {
    std::string message;
    std::string title;
};
const std::vector<MessageBoxRecord>& shownMessageBoxes();
void clearMessageBoxes();

}  // namespace lumen
