#pragma once
#include <cstdint>
#include <string>

namespace lumen {

// Writes rows of RGBA pixels (top row first) as a PNG, fast: bands of rows are compressed on
// several threads at the fastest level, and an opaque image is written without its alpha.
// Returns whether the whole file was written; a partly written one is removed.
bool writePngFile(const std::string& path, const uint8_t* rgba, int width, int height, bool opaque);

}  // namespace lumen
