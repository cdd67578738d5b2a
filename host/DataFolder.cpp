#include "DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace host {

std::string prepareDataFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_directory(path, error)) return "is a file, not a folder";
    if (!fs::is_directory(path, error)) {
        fs::create_directories(path, error);
        if (error) return "can not be made: " + error.message();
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
