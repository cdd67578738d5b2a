#pragma once
// The installed font, opened once per process, and the glyphs the host's pictures draw with it:
// opening a large font and rendering the same glyphs again for every capture would cost more
// than the rest of the picture.
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace lumen {

class GlyphCache {
public:
    struct Glyph {
        int left = 0;  // from the pen to the bitmap's left column
        int top = 0;   // from the baseline up to the bitmap's top row
        int width = 0;
        int rows = 0;
        float advance = 0.f;            // pixels
        std::vector<uint8_t> coverage;  // rows x width
    };

    static GlyphCache* getInstance();
    // Whether a font is installed (fonts that can draw Japanese first).
    bool hasFont();
    // The glyph at a pixel size, widened by stretch; null without a font or the code point.
    // The glyph stays valid for the process.
    const Glyph* glyph(uint32_t codePoint, int pixelSize, float stretch = 1.f);
    // Pixels from the baseline up to the top and down to the bottom (negative) of a line.
    void lineMetrics(int pixelSize, float& ascender, float& descender);

private:
    GlyphCache() = default;
    void open();
    // Stretch in 1/256 steps: finer than a pixel can show, and it bounds the cache.
    using Key = std::tuple<uint32_t, int, int>;
    std::mutex mutex_;
    bool opened_ = false;
    void* library_ = nullptr;  // FreeType library
    void* face_ = nullptr;     // FreeType face
    std::map<Key, Glyph> glyphs_;
    std::map<Key, bool> missing_;
};

}  // namespace lumen
