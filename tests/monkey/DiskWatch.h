#pragma once
// Stored progress reaches the disk: the settings file, read back into a store of its own, holds
// exactly what the game's store holds.
#include <string>

namespace monkey {

class DiskWatch {
public:
    // "" while the disk and the game agree; otherwise the first line where they differ.
    static std::string check();
};

}  // namespace monkey
