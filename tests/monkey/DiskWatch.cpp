/*
 * The game's settings file is opened in a second store, and the stored texts of both are compared
 * line by line up to the first mismatch.
 */
#include "DiskWatch.h"

#include <sstream>

#include "UserSettings.h"

namespace monkey {

namespace {

std::string firstDifference(const std::string& onDisk, const std::string& inGame) {
    std::istringstream disk(onDisk), game(inGame);
    std::string diskLine, gameLine;
    for (;;) {
        const bool diskMore = static_cast<bool>(std::getline(disk, diskLine));
        const bool gameMore = static_cast<bool>(std::getline(game, gameLine));
        if (!diskMore && !gameMore) return "";
        // A text that has run out takes part as "nothing", so surplus lines on either side count
        // as a difference.
        if (!diskMore) diskLine = "nothing";
        if (!gameMore) gameLine = "nothing";
        if (diskLine != gameLine)
            return "the disk holds \"" + diskLine + "\" where the game holds \"" + gameLine +
                   "\"; ";
    }
}

}  // namespace

std::string DiskWatch::check() {
    const lumen::UserSettings& game = *lumen::UserSettings::getInstance();
    // A store separate from the game's instance takes its values from the file, not from the
    // game's memory.
    lumen::UserSettings disk;
    disk.open(game.getFilePath());
    return firstDifference(disk.getStoredText(), game.getStoredText());
}

}  // namespace monkey
