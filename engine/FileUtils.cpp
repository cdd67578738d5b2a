/*
 * Turns resource names into paths by probing the file system on each call. Nothing is cached, so
 * new search paths or files count from the next lookup. The existence check and the reader share
 * that lookup and so agree on which file a name means.
 */
#include "FileUtils.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace lumen {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
// An empty folder adds no slash: without a resource root a relative name stays relative instead of
// becoming "/name".
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils utils;
    return &utils;
}

void FileUtils::setResourceRoot(const std::string& directory) { root_ = directory; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return "";
    if (file[0] == '/') return isRegularFile(file) ? file : "";
    for (const std::string& path : searchPaths_) {
        // With root "res", path "hd" and file "a.png" the candidate is "res/hd/a.png"; an absolute
        // path skips the root.
        const std::string folder = (!path.empty() && path[0] == '/') ? path : joinPath(root_, path);
        const std::string candidate = joinPath(folder, file);
        if (isRegularFile(candidate)) return candidate;
    }
    const std::string direct = joinPath(root_, file);
    return isRegularFile(direct) ? direct : "";
}

bool FileUtils::isFileExist(const std::string& file) const {
    return !fullPathForFilename(file).empty();
}

std::string FileUtils::getStringFromFile(const std::string& file) const {
    const std::string path = fullPathForFilename(file);
    // An unresolved name gives the same "" as an empty file.
    if (path.empty()) return "";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FileUtils::getWritablePath() const {
    if (writable_.empty() || writable_.back() == '/') return writable_;
    return writable_ + "/";
}

void FileUtils::setWritablePath(const std::string& directory) { writable_ = directory; }

}  // namespace lumen
