#pragma once
// Finding the frame a script names among what is shown, and saying what is shown instead.
#include <string>

#include "Harness.h"

namespace host {

// At most this many shown frames are listed when a frame is not shown.
constexpr size_t kListedFrames = 10;

// Where a finger meets the front-most shown node of the frame: the centre of the part of its
// box inside the view. False when no node of the frame is shown.
bool shownCentreOf(const Harness& harness, const std::string& frame, lumen::Vec2& centre);

// Why the frame is not shown: how many of its nodes are there unseen, and the shown frames,
// nearest names first.
std::string frameNotShown(const Harness& harness, const std::string& frame);

// Edits (insertions, deletions, substitutions of bytes) that turn one text into the other.
size_t editDistance(const std::string& a, const std::string& b);

}  // namespace host
