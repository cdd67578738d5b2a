#include "RasterPainter.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "GlyphCache.h"
#include "Node.h"
#include "PngFile.h"

namespace lumen {

namespace {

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

// The sides of a convex pixel-space quad, as half-planes that rows are cut with.
struct QuadSides {
    Vec2 from[4], along[4];
    float length[4] = {};
    float sign = 0.f;  // orientation; 0 for a quad without area

    explicit QuadSides(const Vec2 q[4]) {
        float area = 0.f;
        for (int i = 0; i < 4; ++i) {
            const Vec2& a = q[i];
            const Vec2& b = q[(i + 1) % 4];
            from[i] = a;
            along[i] = Vec2(b.x - a.x, b.y - a.y);
            length[i] = std::sqrt(along[i].x * along[i].x + along[i].y * along[i].y);
            area += a.x * b.y - b.x * a.y;
        }
        sign = area > 0.f ? 1.f : area < 0.f ? -1.f : 0.f;
    }

    // The x range of the row at py whose points lie at least inset pixels inside every side;
    // false when the row misses it.
    bool span(float py, float inset, float& lo, float& hi) const {
        if (sign == 0.f) return false;
        lo = -std::numeric_limits<float>::infinity();
        hi = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 4; ++i) {
            if (length[i] == 0.f) continue;  // a corner, not a side
            // sign * cross(side, point) = k + m * px, which must reach inset * length.
            const float k = sign * (along[i].x * (py - from[i].y) + along[i].y * from[i].x);
            const float m = -sign * along[i].y;
            const float needed = inset * length[i];
            if (m == 0.f) {
                if (k < needed) return false;
            } else if (m > 0.f) {
                lo = std::max(lo, (needed - k) / m);
            } else {
                hi = std::min(hi, (needed - k) / m);
            }
        }
        return lo <= hi;
    }
};

// The pixel-space box around a quad (top is the smaller y).
struct Box {
    float left, right, top, bottom;
    explicit Box(const Vec2 q[4]) : left(q[0].x), right(q[0].x), top(q[0].y), bottom(q[0].y) {
        for (int i = 1; i < 4; ++i) {
            left = std::min(left, q[i].x);
            right = std::max(right, q[i].x);
            top = std::min(top, q[i].y);
            bottom = std::max(bottom, q[i].y);
        }
    }
};

// Pixel columns whose centres lie in [lo, hi], within the image.
void columns(float lo, float hi, int width, int& x0, int& x1) {
    x0 = static_cast<int>(std::max(0.f, std::ceil(lo - 0.5f)));
    x1 = static_cast<int>(std::min(static_cast<float>(width - 1), std::floor(hi - 0.5f)));
}

// Nearest texel of an image mapped onto a pixel-space quad (a parallelogram: corners 0, 1 and 3
// span it).
class ImageMapping {
public:
    ImageMapping(const Vec2 q[4], int width, int height, const uint8_t* rgba)
        : origin_(q[0]),
          across_(q[1].x - q[0].x, q[1].y - q[0].y),
          up_(q[3].x - q[0].x, q[3].y - q[0].y),
          det_(across_.x * up_.y - across_.y * up_.x),
          width_(width),
          height_(height),
          rgba_(rgba) {}
    bool isFlat() const { return det_ == 0.f; }
    // The RGBA texel under the pixel's centre; null outside the image.
    const uint8_t* texel(int x, int y) const {
        if (isFlat() || !rgba_) return nullptr;
        const float dx = x + 0.5f - origin_.x, dy = y + 0.5f - origin_.y;
        const float u = (dx * up_.y - dy * up_.x) / det_;
        const float v = (across_.x * dy - across_.y * dx) / det_;
        if (u < 0.f || u >= 1.f || v < 0.f || v >= 1.f) return nullptr;
        const int col = std::min(width_ - 1, static_cast<int>(u * width_));
        const int row = std::min(height_ - 1, static_cast<int>((1.f - v) * height_));
        return &rgba_[(static_cast<size_t>(row) * width_ + col) * 4];
    }

private:
    Vec2 origin_, across_, up_;
    float det_;
    int width_, height_;
    const uint8_t* rgba_;
};

Color4B averageOfOpaque(const std::vector<uint8_t>& rgba) {
    uint64_t sum[3] = {0, 0, 0}, count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] < 128) continue;
        for (int c = 0; c < 3; ++c) sum[c] += rgba[i + c];
        ++count;
    }
    if (count == 0) return {0, 0, 0, 0};
    return {static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
            static_cast<uint8_t>(sum[2] / count), 255};
}

int luma(const Color4B& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// Stretching beyond this would make the text hard to read.
constexpr float kMinStretch = 0.5f;
constexpr float kMaxStretch = 2.f;
// Frame names inside pictures: small, a little off the sides. A name shrinks to fit down to
// the smallest size whose letters can still be told apart.
constexpr float kNamePoints = 6.f;
constexpr int kMinNamePixels = 9;
constexpr int kSmallestNamePixels = 8;
constexpr float kNameMargin = 2.f;
const char* const kEllipsis = "\u2026";

// Where a name may wrap: frame names join their words with these.
bool isWordEnd(uint32_t codePoint) {
    return codePoint == '_' || codePoint == '-' || codePoint == '.' || codePoint == ' ';
}

float advanceOf(GlyphCache& glyphs, uint32_t codePoint, int pixelSize) {
    const GlyphCache::Glyph* glyph = glyphs.glyph(codePoint, pixelSize);
    return glyph ? glyph->advance : 0.f;
}

// Where the line that starts at byte start ends: as far as fits in maxWidth (one code point at
// least), back to just after a word's end when there is one, unless it may break anywhere.
size_t lineEnd(GlyphCache& glyphs, const std::string& text, size_t start, int pixelSize,
               float maxWidth, bool breakAnywhere) {
    float width = 0.f;
    size_t afterWordEnd = std::string::npos;
    for (size_t i = start; i < text.size();) {
        const size_t at = i;
        const uint32_t codePoint = nextCodePoint(text, i);
        width += advanceOf(glyphs, codePoint, pixelSize);
        if (width > maxWidth && at > start)
            return !breakAnywhere && afterWordEnd != std::string::npos ? afterWordEnd : at;
        if (isWordEnd(codePoint)) afterWordEnd = i;
    }
    return text.size();
}

std::vector<std::string> wrapped(GlyphCache& glyphs, const std::string& text, int pixelSize,
                                 float maxWidth, bool breakAnywhere) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = lineEnd(glyphs, text, start, pixelSize, maxWidth, breakAnywhere);
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// From one baseline to the next.
float linePitch(GlyphCache& glyphs, int pixelSize) {
    float ascender, descender;
    glyphs.lineMetrics(pixelSize, ascender, descender);
    return ascender - descender;
}

// One line at least: a picture lower than a line still shows the top of one.
size_t linesThatFit(GlyphCache& glyphs, int pixelSize, float height) {
    const float pitch = linePitch(glyphs, pixelSize);
    const float room = height - 2.f * kNameMargin;
    return pitch > 0.f && room > pitch ? static_cast<size_t>(room / pitch) : 1;
}

Color4B darker(const Color4B& c) {
    return {static_cast<uint8_t>(c.r * 6 / 10), static_cast<uint8_t>(c.g * 6 / 10),
            static_cast<uint8_t>(c.b * 6 / 10), c.a};
}

}  // namespace

std::string frameStem(const std::string& frameName) {
    const std::string suffix = ".png";
    const bool has =
        frameName.size() > suffix.size() &&
        frameName.compare(frameName.size() - suffix.size(), suffix.size(), suffix) == 0;
    return has ? frameName.substr(0, frameName.size() - suffix.size()) : frameName;
}

RasterPainter::RasterPainter(int width, int height, float pixelsPerPoint)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      scale_(pixelsPerPoint),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0) {
    clear({0, 0, 0, 255});
}

RasterPainter::~RasterPainter() = default;

bool RasterPainter::hasFont() const { return GlyphCache::getInstance()->hasFont(); }

// One pixel, then copies of what is done, doubling.
void RasterPainter::clear(const Color4B& color) {
    opaque_ = color.a == 255;
    if (rgba_.empty()) return;
    const uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    std::memcpy(rgba_.data(), pixel, 4);
    for (size_t done = 4; done < rgba_.size();) {
        const size_t n = std::min(done, rgba_.size() - done);
        std::memcpy(rgba_.data() + done, rgba_.data(), n);
        done += n;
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

void RasterPainter::blendSpan(int y, int x0, int x1, const Color4B& color) {
    if (y < 0 || y >= height_ || color.a == 0) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    if (x0 > x1) return;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x0) * 4];
    if (color.a == 255) {
        const uint8_t pixel[4] = {color.r, color.g, color.b, 255};
        uint32_t word;
        std::memcpy(&word, pixel, 4);
        for (int x = x0; x <= x1; ++x, p += 4) std::memcpy(p, &word, 4);
        return;
    }
    for (int x = x0; x <= x1; ++x) blendPixel(x, y, color);
}

void RasterPainter::pixelBounds(const Vec2 q[4], int& x0, int& x1, int& y0, int& y1) const {
    const Box box(q);
    x0 = std::max(0, static_cast<int>(std::floor(box.left)));
    x1 = std::min(width_ - 1, static_cast<int>(std::ceil(box.right)));
    y0 = std::max(0, static_cast<int>(std::floor(box.top)));
    y1 = std::min(height_ - 1, static_cast<int>(std::ceil(box.bottom)));
}

// Pixels whose centre lies in the quad take the fill, or the edge colour within edgeWidth pixels
// of a side; an edge drawn this way stays inside the quad and has no gaps. Row by row: in a
// convex quad each row is one span, and its fill one span inside it.
void RasterPainter::fillPixelQuad(const Vec2 q[4], const Color4B& fill, const Color4B& edge,
                                  float edgeWidth) {
    const QuadSides sides(q);
    int x0, x1, y0, y1;
    pixelBounds(q, x0, x1, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        float lo, hi;
        if (!sides.span(py, 0.f, lo, hi)) continue;
        int from, to;
        columns(lo, hi, width_, from, to);
        if (from > to) continue;
        int innerFrom = to + 1, innerTo = to;
        if (sides.span(py, edgeWidth, lo, hi)) {
            columns(lo, hi, width_, innerFrom, innerTo);
            innerFrom = std::max(innerFrom, from);
            innerTo = std::min(innerTo, to);
        }
        if (innerFrom > innerTo) {
            blendSpan(y, from, to, edge);
            continue;
        }
        blendSpan(y, from, innerFrom - 1, edge);
        blendSpan(y, innerFrom, innerTo, fill);
        blendSpan(y, innerTo + 1, to, edge);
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

Color4B RasterPainter::shaded(const Color4B& color, const PictureLook& look) {
    Color4B c = color;
    if (look.grey) c.r = c.g = c.b = static_cast<uint8_t>(luma(color));
    return {static_cast<uint8_t>(c.r * look.tint.r / 255),
            static_cast<uint8_t>(c.g * look.tint.g / 255),
            static_cast<uint8_t>(c.b * look.tint.b / 255),
            static_cast<uint8_t>(c.a * look.opacity / 255)};
}

void RasterPainter::picture(const Vec2 corners[4], const std::string& frameName, uint8_t opacity) {
    lookedPicture(corners, frameName, {Color3B::WHITE, opacity, false});
}

void RasterPainter::lookedPicture(const Vec2 corners[4], const std::string& frameName,
                                  const PictureLook& look) {
    const Color4B fill = shaded(colorForFrame(frameName), look);
    paintQuad(corners, fill, darker(fill));
    writeName(corners, frameName, fill);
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
                bitmap.average = averageOfOpaque(bitmap.rgba);
            }
            png_image_free(&png);
        }
        found = bitmaps_.emplace(path, std::move(bitmap)).first;
    }
    return found->second.width > 0 ? &found->second : nullptr;
}

void RasterPainter::image(const Vec2 corners[4], const std::string& path, const std::string& name,
                          uint8_t opacity) {
    lookedImage(corners, path, name, {Color3B::WHITE, opacity, false});
}

void RasterPainter::lookedImage(const Vec2 corners[4], const std::string& path,
                                const std::string& name, const PictureLook& look) {
    const Bitmap* bitmap = bitmapOf(path);
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = toPixels(corners[i]);
    const ImageMapping mapping(q, bitmap ? bitmap->width : 0, bitmap ? bitmap->height : 0,
                               bitmap ? bitmap->rgba.data() : nullptr);
    if (!bitmap || mapping.isFlat()) {
        lookedPicture(corners, name, look);
        return;
    }
    int x0, x1, y0, y1;
    pixelBounds(q, x0, x1, y0, y1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* t = mapping.texel(x, y);
            if (t) blendPixel(x, y, shaded({t[0], t[1], t[2], t[3]}, look));
        }
    }
    // Not over the image's holes.
    writeName(corners, name, shaded(bitmap->average, look), [&mapping](int x, int y) {
        const uint8_t* t = mapping.texel(x, y);
        return t && t[3] >= 128;
    });
}

RasterPainter::NameLayout RasterPainter::layOutName(const std::string& frameName, float width,
                                                    float height) const {
    const std::string name = frameStem(frameName);
    GlyphCache& glyphs = *GlyphCache::getInstance();
    if (name.empty() || !glyphs.hasFont()) return {};
    const float lineWidth = width - 2.f * kNameMargin;
    const int usual = std::max(kMinNamePixels, static_cast<int>(std::lround(kNamePoints * scale_)));
    const int smallest = std::min(usual, kSmallestNamePixels);
    for (int size = usual; size >= smallest; --size) {
        std::vector<std::string> lines = wrapped(glyphs, name, size, lineWidth, false);
        if (lines.size() <= linesThatFit(glyphs, size, height)) return {std::move(lines), size};
    }
    const size_t room = linesThatFit(glyphs, smallest, height);
    std::vector<std::string> lines = wrapped(glyphs, name, smallest, lineWidth, true);
    if (lines.size() <= room) return {std::move(lines), smallest};
    // The longest end of the name that fits behind the ellipsis; its last letter at least.
    size_t from = 0;
    nextCodePoint(name, from);  // the whole name does not fit
    for (;;) {
        lines = wrapped(glyphs, kEllipsis + name.substr(from), smallest, lineWidth, true);
        size_t next = from;
        nextCodePoint(name, next);
        if (lines.size() <= room || next >= name.size()) break;
        from = next;
    }
    return {std::move(lines), smallest, false};
}

void RasterPainter::writeName(const Vec2 corners[4], const std::string& frameName,
                              const Color4B& under, const std::function<bool(int, int)>& shows) {
    if (under.a == 0) return;
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = toPixels(corners[i]);
    const Box box(q);
    const NameLayout layout = layOutName(frameName, box.right - box.left, box.bottom - box.top);
    if (layout.lines.empty()) return;
    float ascender, descender;
    GlyphCache::getInstance()->lineMetrics(layout.pixelSize, ascender, descender);
    // In the top-left corner, where a picture's children and labels (mostly centred) seldom
    // cover it.
    const uint8_t shade = luma(under) >= 140 ? 24 : 240;
    for (size_t k = 0; k < layout.lines.size(); ++k) {
        const int baseline = static_cast<int>(
            std::floor(box.top + kNameMargin + ascender + k * (ascender - descender)));
        writeNameLine(layout.lines[k], layout.pixelSize, box.left + kNameMargin, baseline, q, shade,
                      under, shows);
    }
}

void RasterPainter::writeNameLine(const std::string& line, int pixelSize, float penX, int baseline,
                                  const Vec2 q[4], uint8_t shade, const Color4B& under,
                                  const std::function<bool(int, int)>& shows) {
    GlyphCache* glyphs = GlyphCache::getInstance();
    const QuadSides sides(q);
    const Box box(q);
    for (size_t i = 0; i < line.size() && penX < box.right;) {
        const GlyphCache::Glyph* glyph = glyphs->glyph(nextCodePoint(line, i), pixelSize);
        if (!glyph) continue;
        const int originX = static_cast<int>(std::floor(penX)) + glyph->left;
        for (int row = 0; row < glyph->rows; ++row) {
            const int y = baseline - glyph->top + row;
            float lo, hi;
            if (y < 0 || y >= height_ || !sides.span(y + 0.5f, 0.f, lo, hi)) continue;
            for (int col = 0; col < glyph->width; ++col) {
                const int x = originX + col;
                const uint8_t coverage =
                    glyph->coverage[static_cast<size_t>(row) * glyph->width + col];
                if (coverage == 0 || x + 0.5f < lo || x + 0.5f > hi) continue;
                if (shows && !shows(x, y)) continue;
                blendPixel(x, y,
                           {shade, shade, shade, static_cast<uint8_t>(under.a * coverage / 255)});
            }
        }
        penX += glyph->advance;
    }
}

// The line is stretched across its box: the box has the width the layout measured, so what is
// drawn sits where the layout puts it whatever the installed font's own advances are.
void RasterPainter::text(const Vec2 corners[4], const std::string& text, float fontSize,
                         const Color4B& color) {
    GlyphCache* glyphs = GlyphCache::getInstance();
    if (!glyphs->hasFont()) {
        strokeQuad(corners, color);
        return;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale_)));
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = toPixels(corners[i]);
    const Box box(q);
    std::vector<uint32_t> codePoints;
    for (size_t i = 0; i < text.size();) codePoints.push_back(nextCodePoint(text, i));
    float natural = 0.f;
    for (const uint32_t cp : codePoints)
        if (const GlyphCache::Glyph* glyph = glyphs->glyph(cp, pixelSize))
            natural += glyph->advance;
    const float stretch =
        natural > 0.f ? std::clamp((box.right - box.left) / natural, kMinStretch, kMaxStretch)
                      : 1.f;
    float ascender, descender;
    glyphs->lineMetrics(pixelSize, ascender, descender);
    const float baseline =
        box.top + (box.bottom - box.top - (ascender - descender)) / 2.f + ascender;
    // A line too wide or narrow to stretch fully stays centred on its box.
    float penX = (box.left + box.right) / 2.f - natural * stretch / 2.f;
    for (const uint32_t cp : codePoints) {
        const GlyphCache::Glyph* glyph = glyphs->glyph(cp, pixelSize, stretch);
        if (!glyph) continue;
        for (int row = 0; row < glyph->rows; ++row) {
            for (int col = 0; col < glyph->width; ++col) {
                const uint8_t coverage =
                    glyph->coverage[static_cast<size_t>(row) * glyph->width + col];
                if (coverage == 0) continue;
                Color4B c = color;
                c.a = static_cast<uint8_t>(color.a * coverage / 255);
                blendPixel(static_cast<int>(std::floor(penX)) + glyph->left + col,
                           static_cast<int>(std::floor(baseline)) - glyph->top + row, c);
            }
        }
        penX += glyph->advance;
    }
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

// Blending never lowers alpha: an image cleared opaque stays so and needs no alpha channel.
bool RasterPainter::writePng(const std::string& path) const {
    return writePngFile(path, rgba_.data(), width_, height_, opaque_);
}

}  // namespace lumen
