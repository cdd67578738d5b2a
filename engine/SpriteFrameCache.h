#pragma once
#include <map>
#include <string>
#include <vector>

#include "SpriteFrame.h"

namespace lumen {

// Process-wide cache of sprite frames by name, filled from XML property-list atlases.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of a sheet found through the search paths. Missing or malformed files
    // log one line and add nothing. Returns whether the sheet was read.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // Adds or replaces one frame (tests use it to give a frame another size).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    // Sheets loaded so far, in load order.
    const std::vector<std::string>& getLoadedSheets() const { return sheets_; }
    void removeAll();

private:
    std::map<std::string, SpriteFrame*> frames_;
    std::vector<std::string> sheets_;
};

}  // namespace lumen
