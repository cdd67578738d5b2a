#pragma once
// A fresh folder under the system's temporary folder, removed with this object and, once asked,
// also when the program is stopped by SIGHUP, SIGINT, SIGQUIT or SIGTERM.
#include <string>

namespace host {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // "" when no folder could be made.
    const std::string& path() const { return path_; }
    // Call before any other thread starts: the signals are then waited for on a thread of their
    // own, which removes the folder and ends the program with 128 + the signal's number.
    void removeOnSignals() const;

private:
    std::string path_;
};

}  // namespace host
