#include "DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Quoted.h"

namespace host {

std::string missingParent(const std::string& path) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty() || std::filesystem::exists(parent, error)) return "";
    return " (its parent " + quoted(parent.string()) + " is missing; only the last folder is made)";
}

std::string prepareDataFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_directory(path, error)) return "is a file, not a folder";
    if (!fs::is_directory(path, error)) {
        // Only the last folder: a typo in a parent's name must not grow a tree.
        fs::create_directory(path, error);
        if (error) return "can not be made: " + error.message() + missingParent(path);
    }
    // A probe file tells what permission bits do not (a read-only mount, a user such as root).
    std::string probe = path + "/.morrowvane-probe-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) return std::string("is not writable: ") + strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return "";
}

}  // namespace host
