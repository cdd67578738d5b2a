#pragma once
// Paints what a player would see into an RGBA image without a GPU: colour layers as filled
// quads, pictures as flat quads of a colour derived from the frame name with a darker outline
// and the name written small inside (whole where it can be read), labels as their text (FreeType,
// when a font is installed) or as a thin box. A node's colour tints its picture, its opacity fades
// it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Painter.h"

namespace lumen {

class Node;

// A frame's name as a picture shows it: without a final ".png".
std::string frameStem(const std::string& frameName);

class RasterPainter : public Painter {
public:
    // An image of width x height pixels; points map to pixels by the given scale, y flipped.
    RasterPainter(int width, int height, float pixelsPerPoint);
    ~RasterPainter() override;

    void fillQuad(const Vec2 corners[4], const Color4B& color) override;
    void strokeQuad(const Vec2 corners[4], const Color4B& color) override;
    void picture(const Vec2 corners[4], const std::string& frameName, uint8_t opacity) override;
    void lookedPicture(const Vec2 corners[4], const std::string& frameName,
                       const PictureLook& look) override;
    // Samples the file's pixels, alpha included (a picture may be seen through).
    void image(const Vec2 corners[4], const std::string& path, const std::string& name,
               uint8_t opacity) override;
    void lookedImage(const Vec2 corners[4], const std::string& path, const std::string& name,
                     const PictureLook& look) override;
    void text(const Vec2 corners[4], const std::string& text, float fontSize,
              const Color4B& color) override;

    // Draws a node and its visible descendants.
    void paint(const Node& root);
    void clear(const Color4B& color);
    int width() const { return width_; }
    int height() const { return height_; }
    Color4B pixelAt(int x, int y) const;
    // Pixel of a design point.
    Color4B pixelAtPoint(const Vec2& point) const;
    // Returns whether the file was written completely.
    bool writePng(const std::string& path) const;

    // The flat colour a picture of that frame name is painted with.
    static Color4B colorForFrame(const std::string& frameName);
    // A colour as a look shows it: grey first (as the grey shader), then tinted and faded.
    static Color4B shaded(const Color4B& color, const PictureLook& look);
    // Whether text is drawn with a real font here.
    bool hasFont() const;

    // A frame name as a picture shows it: lines from the top, all at one pixel size.
    struct NameLayout {
        std::vector<std::string> lines;
        int pixelSize = 0;
        bool whole = true;  // false: only the name's end, after an ellipsis
    };
    // The frame name, without ".png", in a picture of width x height pixels: one line at the
    // usual size when it fits, else wrapped over lines (after '_', '-', '.' or ' ' where it
    // can) and smaller as needed down to the smallest legible size. A picture too small even
    // then shows the name's end, which tells similar names apart. No lines without a font.
    NameLayout layOutName(const std::string& frameName, float width, float height) const;

private:
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        Color4B average;  // of its opaque texels: the colour its name is written over
    };
    void blendPixel(int x, int y, const Color4B& color);
    void blendSpan(int y, int x0, int x1, const Color4B& color);
    // The image's pixel range that the pixel-space quad covers.
    void pixelBounds(const Vec2 q[4], int& x0, int& x1, int& y0, int& y1) const;
    void paintQuad(const Vec2 corners[4], const Color4B& fill, const Color4B& edge);
    void fillPixelQuad(const Vec2 pixels[4], const Color4B& fill, const Color4B& edge,
                       float edgeWidth);
    // The frame's name as layOutName lays it out in the top-left corner, clipped to the
    // picture, dark or light against the colour under it.
    // Only on the pixels that shows answers true for, when given.
    void writeName(const Vec2 corners[4], const std::string& frameName, const Color4B& under,
                   const std::function<bool(int x, int y)>& shows = nullptr);
    // One line of a name from penX on the baseline, where it lies inside the quad's sides.
    void writeNameLine(const std::string& line, int pixelSize, float penX, int baseline,
                       const Vec2 quad[4], uint8_t shade, const Color4B& under,
                       const std::function<bool(int x, int y)>& shows);
    Vec2 toPixels(const Vec2& point) const;
    // Null when the file cannot be read; read once per painter.
    const Bitmap* bitmapOf(const std::string& path);

    int width_;
    int height_;
    float scale_;
    std::vector<uint8_t> rgba_;
    bool opaque_ = false;
    std::map<std::string, Bitmap> bitmaps_;
};

}  // namespace lumen
