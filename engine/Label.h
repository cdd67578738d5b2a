#pragma once
#include <string>
#include <vector>

#include "Node.h"

namespace lumen {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text in an outline (TTF/OTF) or bitmap font. No font file is read: metrics are deterministic
// so layouts can be tested anywhere. Each code point advances fontSize × 0.5 when it is ASCII and
// fontSize × 1.0 otherwise; a line is fontSize × 1.2 high. With a dimension width above zero,
// lines wrap at that width; '\n' breaks a line. Content size is the dimensions where given,
// else the text's extent.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    // Bitmap fonts have no size of their own here: 20 points.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT,
                                   float maxLineWidth = 0.f);
    static Label* create();
    const char* getClassName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return fontFile_; }
    bool isBitmapFont() const { return bitmapFont_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width);
    // Lines after wrapping.
    int getLineCount() const;

    void draw(Painter& painter, const Transform& world, uint8_t opacity) const override;

protected:
    Label();
    void updateContentSize();

private:
    struct Line {
        std::string text;
        float width = 0.f;
    };
    float advanceOf(unsigned char leadByte) const;
    std::vector<Line> layoutLines() const;

    std::string text_;
    std::string fontFile_;
    bool bitmapFont_ = false;
    float fontSize_ = 12.f;
    Color4B textColor_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Size dimensions_;
    float maxLineWidth_ = 0.f;
    std::vector<Line> lines_;
};

}  // namespace lumen
