/*
 * Lays out text with fixed metrics and draws it line by line. Setters that affect the layout call
 * updateContentSize, which rebuilds lines_ through layoutLines and derives the node's content size
 * from them. draw only reads the stored lines, so a new property that changes wrapping or widths
 * must trigger updateContentSize too. Colour and alignment are applied at draw time and need no
 * new layout.
 */
#include "Label.h"

#include <algorithm>

#include "Painter.h"

namespace lumen {

namespace {

constexpr float kAsciiAdvance = 0.5f;
constexpr float kWideAdvance = 1.f;
constexpr float kLineHeight = 1.2f;
constexpr float kBitmapFontSize = 20.f;

// UTF-8 continuation bytes have the form 10xxxxxx; layout uses this to keep a character's bytes
// together.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    const bool ok = label->init();
    if (ok) {
        label->fontFile_ = fontFile;
        label->fontSize_ = fontSize;
        label->dimensions_ = dimensions;
        label->hAlign_ = hAlign;
        label->vAlign_ = vAlign;
        label->text_ = text;
        // Fields are assigned directly and the layout runs once, after all of them are set; going
        // through the setters would repeat it.
        label->updateContentSize();
    }
    return finishCreate(label, ok);
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text,
                               TextHAlignment hAlign, float maxLineWidth) {
    auto* label = new Label();
    const bool ok = label->init();
    if (ok) {
        label->fontFile_ = fontFile;
        label->bitmapFont_ = true;
        label->fontSize_ = kBitmapFontSize;
        label->hAlign_ = hAlign;
        label->maxLineWidth_ = maxLineWidth;
        label->text_ = text;
        label->updateContentSize();
    }
    return finishCreate(label, ok);
}

Label* Label::create() {
    auto* label = new Label();
    return finishCreate(label, label->init());
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateContentSize();
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

// No layout is needed: alignment moves lines within the box but does not change their breaks or
// widths.
void Label::setAlignment(TextHAlignment h) { hAlign_ = h; }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContentSize();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    updateContentSize();
}

int Label::getLineCount() const { return static_cast<int>(lines_.size()); }

// The lead byte is enough to choose the width, because bytes below 0x80 are exactly the ASCII
// characters.
float Label::advanceOf(unsigned char leadByte) const {
    return fontSize_ * (leadByte < 0x80 ? kAsciiAdvance : kWideAdvance);
}

// Greedy wrapping by code point; a Latin word that would cross the width moves whole to the
// next line when the line has a space to break at.
std::vector<Label::Line> Label::layoutLines() const {
    std::vector<Line> lines;
    // Empty text has no lines at all, whereas "a\n" yields two, the second one empty.
    if (text_.empty()) return lines;
    // A dimension width takes precedence over maxLineWidth_; if neither is above zero, only '\n'
    // breaks lines.
    const float wrap = dimensions_.width > 0.f ? dimensions_.width : maxLineWidth_;
    Line line;
    size_t lastSpace = std::string::npos;  // byte offset of the last space in line.text
    float widthToSpace = 0.f;              // width up to and including that space
    size_t i = 0;
    // The extra pass at i == size pushes the last line, which has no newline to end it.
    while (i <= text_.size()) {
        if (i == text_.size() || text_[i] == '\n') {
            lines.push_back(line);
            line = Line();
            lastSpace = std::string::npos;
            ++i;
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(text_[i]);
        size_t end = i + 1;
        while (lead >= 0x80 && end < text_.size() &&
               isContinuationByte(static_cast<unsigned char>(text_[end])))
            ++end;
        const float advance = advanceOf(lead);
        // The check for a non-empty line lets a character wider than the limit still be placed,
        // rather than pushing empty lines in front of it. The tolerance keeps rounding errors from
        // breaking a line that just fits.
        if (wrap > 0.f && !line.text.empty() && line.width + advance > wrap + kPointTolerance) {
            if (lead == ' ') {
                // The space that would cross the width becomes the break itself.
                lines.push_back(line);
                line = Line();
                lastSpace = std::string::npos;
                i = end;
                continue;
            }
            if (lead < 0x80 && lastSpace != std::string::npos) {
                // The space is dropped from both parts. At size 20 with a limit of 50, "ab cde"
                // reaches "ab cd" (width 50) when 'e' no longer fits. lastSpace is 2 and
                // widthToSpace 30, so the head is "ab" with width 20 and the rest "cd" with width
                // 20, to which 'e' is then added.
                Line head{line.text.substr(0, lastSpace), widthToSpace - advanceOf(' ')};
                line = Line{line.text.substr(lastSpace + 1), line.width - widthToSpace};
                lines.push_back(head);
                // A word longer than the width still breaks by code point.
                if (!line.text.empty() && line.width + advance > wrap + kPointTolerance) {
                    lines.push_back(line);
                    line = Line();
                }
            } else {
                lines.push_back(line);
                line = Line();
            }
            // The offset referred to the line just split or pushed and would point to the wrong
            // place in the new one.
            lastSpace = std::string::npos;
        }
        if (lead == ' ') {
            // Taken before the append, so it is the offset of the space itself.
            lastSpace = line.text.size();
            widthToSpace = line.width + advance;
        }
        line.text.append(text_, i, end - i);
        line.width += advance;
        i = end;
    }
    return lines;
}

void Label::updateContentSize() {
    lines_ = layoutLines();
    float widest = 0.f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float height = static_cast<float>(lines_.size()) * fontSize_ * kLineHeight;
    Size size(widest, height);
    // A given dimension replaces the measured one even when it is smaller, so text can extend
    // beyond the content box.
    if (dimensions_.width > 0.f) size.width = dimensions_.width;
    if (dimensions_.height > 0.f) size.height = dimensions_.height;
    setContentSize(size);
}

// Each line is drawn in its own box: as wide as its measured text, placed in the content box by
// the alignments, so a capture shows where the layout puts it.
void Label::draw(Painter& painter, const Transform& world, uint8_t opacity) const {
    if (lines_.empty()) return;
    const Size& size = getContentSize();
    const float lineHeight = fontSize_ * kLineHeight;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // The share of the free height left above the block: none for TOP, half for CENTER, all for
    // BOTTOM.
    const float vShare = vAlign_ == TextVAlignment::TOP      ? 0.f
                         : vAlign_ == TextVAlignment::CENTER ? 0.5f
                                                             : 1.f;
    const float hShare = hAlign_ == TextHAlignment::LEFT     ? 0.f
                         : hAlign_ == TextHAlignment::CENTER ? 0.5f
                                                             : 1.f;
    const Color3B tint = getDisplayedColor();
    // Integer scaling where 255 leaves a channel unchanged; 128 with a tint of 128 gives 64.
    const Color4B color(static_cast<uint8_t>(textColor_.r * tint.r / 255),
                        static_cast<uint8_t>(textColor_.g * tint.g / 255),
                        static_cast<uint8_t>(textColor_.b * tint.b / 255),
                        static_cast<uint8_t>(textColor_.a * opacity / 255));
    // Y grows upwards, so lines start high and step down. For a box 100 high and a block of 48,
    // top is 100, 74 or 48 for TOP, CENTER or BOTTOM.
    float top = size.height - (size.height - blockHeight) * vShare;
    for (const Line& line : lines_) {
        const float bottom = top - lineHeight;
        const float left = (size.width - line.width) * hShare;
        const float right = left + line.width;
        // Order is bottom left, bottom right, top right, top left. Each corner is transformed
        // separately, so rotation and scale carry over to the text box.
        const Vec2 corners[4] = {world.apply(Vec2(left, bottom)), world.apply(Vec2(right, bottom)),
                                 world.apply(Vec2(right, top)), world.apply(Vec2(left, top))};
        // An empty line draws nothing but still moves top down, which keeps blank lines visible as
        // gaps.
        if (!line.text.empty()) painter.text(corners, line.text, fontSize_, color);
        top = bottom;
    }
}

}  // namespace lumen
