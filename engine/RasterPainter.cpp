#include "RasterPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

#include "Node.h"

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

// Decodes one UTF-8 code point; malformed bytes come out as U+FFFD one byte at a time.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

float cross(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Stretching beyond this would make the text hard to read.
constexpr float kMinStretch = 0.5f;
constexpr float kMaxStretch = 2.f;

Color4B darker(const Color4B& c) {
    return {static_cast<uint8_t>(c.r * 6 / 10), static_cast<uint8_t>(c.g * 6 / 10),
            static_cast<uint8_t>(c.b * 6 / 10), c.a};
}

}  // namespace

RasterPainter::RasterPainter(int width, int height, float pixelsPerPoint)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(pixelsPerPoint),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {
    clear({0, 0, 0, 255});
}

RasterPainter::~RasterPainter() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void RasterPainter::clear(const Color4B& color) {
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = color.r;
        rgba_[i + 1] = color.g;
        rgba_[i + 2] = color.b;
        rgba_[i + 3] = color.a;
    }
}

void RasterPainter::paint(const Node& root) { root.visit(*this); }

Vec2 RasterPainter::toPixels(const Vec2& point) const {
    return {point.x * scale_, static_cast<float>(height_) - point.y * scale_};
}

void RasterPainter::blendPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a == 0) return;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    const int a = color.a;
    p[0] = static_cast<uint8_t>((color.r * a + p[0] * (255 - a)) / 255);
    p[1] = static_cast<uint8_t>((color.g * a + p[1] * (255 - a)) / 255);
    p[2] = static_cast<uint8_t>((color.b * a + p[2] * (255 - a)) / 255);
    p[3] = static_cast<uint8_t>(a + p[3] * (255 - a) / 255);
}

void RasterPainter::pixelBounds(const Vec2 q[4], int& x0, int& x1, int& y0, int& y1) const {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x);
        maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y);
        maxY = std::max(maxY, q[i].y);
    }
    x0 = std::max(0, static_cast<int>(std::floor(minX)));
    x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
    y0 = std::max(0, static_cast<int>(std::floor(minY)));
    y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
}

// Pixels whose centre lies in the quad take the fill, or the edge colour within edgeWidth pixels
// of a side; an edge drawn this way stays inside the quad and has no gaps.
void RasterPainter::fillPixelQuad(const Vec2 q[4], const Color4B& fill, const Color4B& edge,
                                  float edgeWidth) {
    int x0, x1, y0, y1;
    pixelBounds(q, x0, x1, y0, y1);
    float sideLength[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 d(q[(i + 1) % 4].x - q[i].x, q[(i + 1) % 4].y - q[i].y);
        sideLength[i] = std::sqrt(d.x * d.x + d.y * d.y);
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 centre(x + 0.5f, y + 0.5f);
            // Inside a convex quad: the centre lies on one side of every edge.
            bool pos = true, neg = true;
            float nearest = 1e9f;
            for (int i = 0; i < 4; ++i) {
                const float c = cross(q[i], q[(i + 1) % 4], centre);
                pos = pos && c >= 0.f;
                neg = neg && c <= 0.f;
                if (sideLength[i] > 0.f) nearest = std::min(nearest, std::fabs(c) / sideLength[i]);
            }
            if (pos || neg) blendPixel(x, y, nearest < edgeWidth ? edge : fill);
        }
    }
}

void RasterPainter::fillQuad(const Vec2 corners[4], const Color4B& color) {
    paintQuad(corners, color, color);
}

void RasterPainter::strokeQuad(const Vec2 corners[4], const Color4B& color) {
    paintQuad(corners, {0, 0, 0, 0}, color);
}

void RasterPainter::paintQuad(const Vec2 corners[4], const Color4B& fill, const Color4B& edge) {
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = toPixels(corners[i]);
    fillPixelQuad(q, fill, edge, 1.f);
}

Color4B RasterPainter::colorForFrame(const std::string& frameName) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : frameName) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Keep every channel away from black so pictures stand out from the background.
    return {static_cast<uint8_t>(64 + (h & 0xBF)), static_cast<uint8_t>(64 + ((h >> 8) & 0xBF)),
            static_cast<uint8_t>(64 + ((h >> 16) & 0xBF)), 255};
}

void RasterPainter::picture(const Vec2 corners[4], const std::string& frameName, uint8_t opacity) {
    Color4B fill = colorForFrame(frameName);
    fill.a = opacity;
    paintQuad(corners, fill, darker(fill));
}

const RasterPainter::Bitmap* RasterPainter::bitmapOf(const std::string& path) {
    auto found = bitmaps_.find(path);
    if (found == bitmaps_.end()) {
        Bitmap bitmap;
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&png, path.c_str())) {
            png.format = PNG_FORMAT_RGBA;
            bitmap.rgba.resize(PNG_IMAGE_SIZE(png));
            if (png_image_finish_read(&png, nullptr, bitmap.rgba.data(), 0, nullptr)) {
                bitmap.width = static_cast<int>(png.width);
                bitmap.height = static_cast<int>(png.height);
            }
            png_image_free(&png);
        }
        found = bitmaps_.emplace(path, std::move(bitmap)).first;
    }
    return found->second.width > 0 ? &found->second : nullptr;
}

// Nearest texel of the image mapped onto the quad (a parallelogram: corners 0, 1 and 3 span it).
void RasterPainter::image(const Vec2 corners[4], const std::string& path, const std::string& name,
                          uint8_t opacity) {
    const Bitmap* bitmap = bitmapOf(path);
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = toPixels(corners[i]);
    const Vec2 across(q[1].x - q[0].x, q[1].y - q[0].y), up(q[3].x - q[0].x, q[3].y - q[0].y);
    const float det = across.x * up.y - across.y * up.x;
    if (!bitmap || det == 0.f) {
        picture(corners, name, opacity);
        return;
    }
    int x0, x1, y0, y1;
    pixelBounds(q, x0, x1, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - q[0].x, dy = y + 0.5f - q[0].y;
            const float u = (dx * up.y - dy * up.x) / det;
            const float v = (across.x * dy - across.y * dx) / det;
            if (u < 0.f || u >= 1.f || v < 0.f || v >= 1.f) continue;
            const int col = std::min(bitmap->width - 1, static_cast<int>(u * bitmap->width));
            const int row = std::min(bitmap->height - 1, static_cast<int>((1.f - v) * bitmap->height));
            const uint8_t* t = &bitmap->rgba[(static_cast<size_t>(row) * bitmap->width + col) * 4];
            blendPixel(x, y, {t[0], t[1], t[2], static_cast<uint8_t>(t[3] * opacity / 255)});
        }
    }
}

void RasterPainter::loadFont() {
    if (library_) return;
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

// The line is stretched across its box: the box has the width the layout measured, so what is
// drawn sits where the layout puts it whatever the installed font's own advances are.
void RasterPainter::text(const Vec2 corners[4], const std::string& text, float fontSize,
                         const Color4B& color) {
    loadFont();
    if (!face_) {
        strokeQuad(corners, color);
        return;
    }
    FT_Face face = static_cast<FT_Face>(face_);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale_)));
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels(corners[i]);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<uint32_t> codePoints;
    for (size_t i = 0; i < text.size();) codePoints.push_back(nextCodePoint(text, i));
    FT_Set_Transform(face, nullptr, nullptr);
    float natural = 0.f;
    for (const uint32_t cp : codePoints)
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
            natural += static_cast<float>(face->glyph->advance.x) / 64.f;
    const float stretch =
        natural > 0.f ? std::clamp((right - left) / natural, kMinStretch, kMaxStretch) : 1.f;
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(stretch * 65536.f)), 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    const float ascender = static_cast<float>(face->size->metrics.ascender) / 64.f;
    const float descender = static_cast<float>(face->size->metrics.descender) / 64.f;
    const float baseline = top + (bottom - top - (ascender - descender)) / 2.f + ascender;
    // A line too wide or narrow to stretch fully stays centred on its box.
    float penX = (left + right) / 2.f - natural * stretch / 2.f;
    for (const uint32_t cp : codePoints) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const uint8_t coverage = g->bitmap.buffer[row * g->bitmap.pitch + col];
                if (coverage == 0) continue;
                Color4B c = color;
                c.a = static_cast<uint8_t>(color.a * coverage / 255);
                blendPixel(static_cast<int>(std::floor(penX)) + g->bitmap_left + static_cast<int>(col),
                           static_cast<int>(std::floor(baseline)) - g->bitmap_top + static_cast<int>(row), c);
            }
        }
        penX += static_cast<float>(g->advance.x) / 64.f;
    }
    FT_Set_Transform(face, nullptr, nullptr);
}

Color4B RasterPainter::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Color4B RasterPainter::pixelAtPoint(const Vec2& point) const {
    const Vec2 p = toPixels(point);
    return pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool RasterPainter::writePng(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    // libpng reports errors by longjmp; no destructors run between here and the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        png_write_row(png, const_cast<png_bytep>(&rgba_[static_cast<size_t>(y) * width_ * 4]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool flushed = std::fflush(file) == 0;
    return std::fclose(file) == 0 && flushed;
}

}  // namespace lumen
