#pragma once
#include <string>
#include <vector>

namespace lumen {

// Resource lookup through an ordered list of search paths below the resource root.
class FileUtils {
public:
    static FileUtils* getInstance();
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return root_; }
    // Replaces the list; entries are relative to the root unless absolute.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The first existing root/path/file in list order, then root/file; "" when none.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const;
    std::string getStringFromFile(const std::string& file) const;
    // A folder the game may write to (the host's data folder), ending in '/'.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}  // namespace lumen
