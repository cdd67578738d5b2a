#pragma once
#include <string>

namespace host {

// Makes the folder when missing (the last one only, never its parents); "" when the game can keep
// its settings there, otherwise the reason it can not ("is a file, not a folder", "can not be made:
// ...", "is not writable: ...").
std::string prepareDataFolder(const std::string& path);
// " (its parent '...' is missing; ...)" when the folder's parent does not exist, otherwise "".
std::string missingParent(const std::string& path);

}  // namespace host
