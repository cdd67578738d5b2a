#pragma once
#include <functional>
#include <string>

namespace lumen {

// Draws the running scene into an image of the view's size in pixels and saves it as a PNG.
// fileName without a folder goes to the writable path. The callback runs on the game thread
// after the next frame with (true, full path) or (false, "").
void captureScreen(const std::function<void(bool succeeded, const std::string& path)>& done,
                   const std::string& fileName);

// Writes the running scene to a PNG now; returns whether it was written.
bool renderSceneToPng(const std::string& fullPath);

}  // namespace lumen
