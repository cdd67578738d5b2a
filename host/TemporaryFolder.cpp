#include "TemporaryFolder.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace host {

namespace {

void removeFolder(const std::string& path) {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int stop : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&signals, stop);
    return signals;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/morrowvane-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() { removeFolder(path_); }

// A handler could not remove a folder safely; a thread that waits for the signals can. Threads
// started later inherit the blocked mask, so the signals reach only this one.
void TemporaryFolder::removeOnSignals() const {
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, path = path_] {
        int received = 0;
        while (sigwait(&signals, &received) != 0) {
        }
        removeFolder(path);
        _exit(128 + received);
    }).detach();
}

}  // namespace host
