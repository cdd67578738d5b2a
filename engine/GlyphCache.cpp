/*
 * Renders glyphs with FreeType on first request and keeps them in a map for later calls. The
 * queries take the mutex and then call open, which looks for a font only the first time. The lock
 * also covers the rendering, because pixel size and transform are settings of the one shared face.
 */
#include "GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace lumen {

namespace {

// Fonts that can draw Japanese first; any installed one will do.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

GlyphCache* GlyphCache::getInstance() {
    // Never destroyed: pictures may still be drawn while statics go away.
    static GlyphCache* instance = new GlyphCache();
    return instance;
}

// The caller must hold mutex_. The flag is set before the attempt, so a failed search for a font
// is not repeated.
void GlyphCache::open() {
    if (opened_) return;
    opened_ = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    library_ = library;
    for (const char* path : kFontCandidates) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path, 0, &face) == 0) {
            face_ = face;
            return;
        }
    }
}

bool GlyphCache::hasFont() {
    std::lock_guard<std::mutex> lock(mutex_);
    open();
    return face_ != nullptr;
}

const GlyphCache::Glyph* GlyphCache::glyph(uint32_t codePoint, int pixelSize, float stretch) {
    std::lock_guard<std::mutex> lock(mutex_);
    open();
    if (!face_) return nullptr;
    // A stretch of 1.25 becomes 320 steps, and nearby values rounding to 320 share one cached
    // glyph.
    const int steps = static_cast<int>(std::lround(stretch * 256.f));
    const Key key{codePoint, pixelSize, steps};
    const auto known = glyphs_.find(key);
    if (known != glyphs_.end()) return &known->second;
    if (missing_.count(key)) return nullptr;

    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType matrices are 16.16 fixed point: 256 steps shifted by 8 give 0x10000, which is 1.0.
    FT_Matrix matrix{static_cast<FT_Fixed>(steps) << 8, 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    const bool loaded = FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0;
    FT_Set_Transform(face, nullptr, nullptr);
    if (!loaded) {
        missing_[key] = true;
        return nullptr;
    }
    // The slot is overwritten by the next load, so its metrics and pixels are copied out.
    const FT_GlyphSlot slot = face->glyph;
    Glyph glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    // Advances come in 1/64 pixel: 832 means 13 pixels.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.f;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    // Copied row by row because the pitch may differ from the width.
    for (int row = 0; row < glyph.rows; ++row)
        for (int col = 0; col < glyph.width; ++col)
            glyph.coverage[static_cast<size_t>(row) * glyph.width + col] =
                slot->bitmap.buffer[row * slot->bitmap.pitch + col];
    // Map nodes do not move on insertion, so pointers handed out earlier stay valid.
    return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

void GlyphCache::lineMetrics(int pixelSize, float& ascender, float& descender) {
    std::lock_guard<std::mutex> lock(mutex_);
    open();
    ascender = descender = 0.f;
    if (!face_) return;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    ascender = static_cast<float>(face->size->metrics.ascender) / 64.f;
    descender = static_cast<float>(face->size->metrics.descender) / 64.f;
}

}  // namespace lumen
