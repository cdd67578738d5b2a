/*
 * Draws small known scenes and pictures, then checks the resulting pixels. The CaptureTest cases
 * share a fixture that builds one scene through the harness; they save it to a PNG, decode the
 * file with libpng and compare colours at design points. The RasterPainterTest cases use the
 * painter directly, without a director, and read its pixels from memory. Expected picture colours
 * come from the painter's own colour for a frame name, so the tests hold no colour table. Cases
 * that depend on real glyphs skip themselves when no font is installed.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "Lumen.h"
#include "RasterPainter.h"
#include "RenderTexture.h"
#include "core/ShaderFunction.h"

namespace {

using lumen::Color4B;
using lumen::Vec2;

// A decoded picture: rows run from the top down, four bytes a pixel, with no padding between rows.
struct Image {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixel of a design point on a 2-pixels-per-point view, y up.
    Color4B atPoint(float x, float y) const {
        // In the 640 x 1136 picture, point (100, 300) gives column 200 and row 1136 - 1 - 600 =
        // 535. There is no range check, so the point has to lie inside the picture.
        const unsigned px = static_cast<unsigned>(x * 2),
                       py = height - 1 - static_cast<unsigned>(y * 2);
        const uint8_t* p = &rgba[(py * width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Decodes in two stages: the first reads the header, which gives the size for the buffer, and the
// second fills it. If the first fails, the image is left as it was.
bool readPng(const std::string& path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Set after the header is read, because that call fills in the file's own format. libpng then
    // converts whatever the file holds to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    image.width = png.width;
    image.height = png.height;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

// Every pixel of a painter at 2 pixels a point after one black picture of that name: only its
// name is light.
std::vector<Color4B> namedPicturePixels(const std::string& name, const Vec2 quad[4], int width,
                                        int height) {
    // The painter's size is in pixels while the quad is in points, so a quad corner at 5 lands at
    // pixel 10.
    lumen::RasterPainter painter(width, height, 2.f);
    painter.lookedPicture(quad, name, {lumen::Color3B(0, 0, 0), 255, false});
    std::vector<Color4B> all;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) all.push_back(painter.pixelAt(x, y));
    return all;
}

// A red window with a 40 x 20 point picture at (100, 300) and a hidden one at (200, 100).
class CaptureTest : public ::testing::Test {
protected:
    // Order matters here: the view has to exist before its design size is set, and the frames have
    // to be in the cache before sprites are created from their names. The children are added as
    // background, card, ghost, and several tests fetch the card as child 1.
    void SetUp() override {
        harness_.createView();
        lumen::Director::getInstance()->setContentScaleFactor(2.f);
        lumen::View* view = lumen::Director::getInstance()->getView();
        // Fixed width makes 320 points fill the 640-pixel frame, so the 1136 pixels of height
        // become 568 points, more than the 480 asked for.
        view->setDesignResolutionSize(320, 480, lumen::ResolutionPolicy::FIXED_WIDTH);
        auto* cache = lumen::SpriteFrameCache::getInstance();
        // Frame sizes are in pixels: 80 x 40 at a content scale of 2 gives the card its 40 x 20
        // points.
        cache->addSpriteFrame(lumen::SpriteFrame::create("card.png", "t.png", {80, 40}),
                              "card.png");
        cache->addSpriteFrame(lumen::SpriteFrame::create("ghost.png", "t.png", {80, 40}),
                              "ghost.png");

        lumen::Scene* scene = lumen::Scene::create();
        scene->addChild(lumen::ColorLayer::create(Color4B(255, 0, 0, 255)));
        lumen::Sprite* card = lumen::Sprite::createWithSpriteFrameName("card.png");
        card->setPosition(100, 300);
        scene->addChild(card);
        lumen::Sprite* ghost = lumen::Sprite::createWithSpriteFrameName("ghost.png");
        ghost->setPosition(200, 100);
        ghost->setVisible(false);
        scene->addChild(ghost);
        lumen::Director::getInstance()->runWithScene(scene);
        // Runs a frame so that the tests start with the scene in place and can reach it through
        // getRunningScene().
        harness_.step();
    }

    std::string path(const std::string& name) const { return harness_.dataDir() + "/" + name; }

    host::Harness harness_;
};

TEST_F(CaptureTest, DrawsWhatIsShownAtTheViewSize) {
    ASSERT_TRUE(lumen::renderSceneToPng(path("shot.png")));
    Image image;
    ASSERT_TRUE(readPng(path("shot.png"), image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 1136u);

    const Color4B red(255, 0, 0, 255);
    EXPECT_EQ(image.atPoint(100, 300), lumen::RasterPainter::colorForFrame("card.png"));
    EXPECT_EQ(image.atPoint(100 + 25, 300), red);  // just right of the 40-point-wide card
    EXPECT_EQ(image.atPoint(200, 100), red);       // under the hidden picture
    // Point 560 lies above the design height of 480, so this checks that the background also
    // covers the extra height of the taller view.
    EXPECT_EQ(image.atPoint(5, 560), red);
    EXPECT_NE(lumen::RasterPainter::colorForFrame("card.png"),
              lumen::RasterPainter::colorForFrame("ghost.png"));

    // The card's top edge (pixel row 516, columns 160 to 239) is one unbroken darker line.
    const auto pixel = [&](unsigned x, unsigned y) {
        // Takes raw pixel positions with row 0 at the top, unlike atPoint(), which counts points
        // from the bottom.
        const uint8_t* p = &image.rgba[(y * image.width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // The card is centred at (100, 300), so its left side is at 80 points, column 160, and its top
    // at 310 points, row 1136 - 620 = 516.
    const Color4B edge = pixel(160, 516);
    EXPECT_NE(edge, lumen::RasterPainter::colorForFrame("card.png"));
    for (unsigned x = 160; x < 240; ++x) EXPECT_EQ(pixel(x, 516), edge) << x;
    // The row just above is still background, so the line is drawn inside the card and does not
    // enlarge it.
    EXPECT_EQ(pixel(200, 515), red);
}

// Strict readers refuse a file whose chunk checksum is wrong, the empty end chunk's included.
TEST_F(CaptureTest, EveryChunkCarriesItsChecksum) {
    ASSERT_TRUE(lumen::renderSceneToPng(path("shot.png")));
    std::ifstream in(path("shot.png"), std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // PNG stores its numbers with the highest byte first: bytes 0, 0, 0, 13 give 13. The bytes are
    // widened to unsigned before the shift so that a high first byte does not overflow an int.
    const auto word = [&](size_t at) {
        return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
               uint32_t(file[at + 2]) << 8 | uint32_t(file[at + 3]);
    };
    std::vector<std::string> chunks;
    // Starts behind the 8-byte file signature. A chunk is 4 bytes of length, 4 of type, its data
    // and 4 of checksum, so a 13-byte IHDR moves the position from 8 to 8 + 12 + 13 = 33.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = word(at);
        // The length comes from the file, so it is checked before it is used to index; the
        // assertion ends the test if the chunk would run past the end.
        ASSERT_LE(at + 12 + length, file.size());
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        chunks.push_back(type);
        // The checksum covers the type and the data but not the length. For the empty end chunk
        // that is just the four type bytes.
        EXPECT_EQ(word(at + 8 + length), crc32(0L, &file[at + 4], 4 + length)) << type;
        at += 12 + length;
    }
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
}

TEST_F(CaptureTest, FollowsRotationScaleAndOpacity) {
    auto* card = lumen::Director::getInstance()->getRunningScene()->getChildren()[1];
    card->setRotation(90);  // now 20 wide and 40 high
    card->setScale(1.5f);   // 30 x 60
    ASSERT_TRUE(lumen::renderSceneToPng(path("turned.png")));
    Image image;
    ASSERT_TRUE(readPng(path("turned.png"), image));
    const Color4B picture = lumen::RasterPainter::colorForFrame("card.png");
    // The point 25 above the centre is covered only if both changes apply: turning alone reaches
    // 20 points up, and scaling alone reaches 15. To the right, the card now ends at 15 points, so
    // 25 is outside.
    EXPECT_EQ(image.atPoint(100, 300 + 25), picture);
    EXPECT_NE(image.atPoint(100 + 25, 300), picture);

    card->setOpacity(0);
    ASSERT_TRUE(lumen::renderSceneToPng(path("clear.png")));
    ASSERT_TRUE(readPng(path("clear.png"), image));
    EXPECT_EQ(image.atPoint(100, 300), Color4B(255, 0, 0, 255));
}

// A picture from an image file shows that file's pixels: its transparent middle lets the scene
// through.
TEST_F(CaptureTest, ImageFileIsSeenThroughWhereItIsTransparent) {
    std::vector<uint8_t> ring(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The middle texels stay blue and differ only in alpha, so a painter that ignored
            // alpha would show blue at the centre and fail.
            const bool middle = (x == 1 || x == 2) && (y == 1 || y == 2);
            uint8_t* p = &ring[(y * 4 + x) * 4];
            p[2] = 255;
            p[3] = middle ? 0 : 255;
        }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = 4;
    png.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(
        png_image_write_to_file(&png, path("ring.png").c_str(), 0, ring.data(), 0, nullptr));
    lumen::Sprite* mark = lumen::Sprite::create(path("ring.png"));
    ASSERT_NE(mark, nullptr);
    mark->setPosition(200, 200);
    mark->setScale(40);  // 2 points become 80: each texel is 20 points
    lumen::Director::getInstance()->getRunningScene()->addChild(mark);

    ASSERT_TRUE(lumen::renderSceneToPng(path("ring-shot.png")));
    Image image;
    ASSERT_TRUE(readPng(path("ring-shot.png"), image));
    // The picture covers 160 to 240 points both ways and its transparent middle 180 to 220. So
    // (200, 200) shows the red scene, and (170, 230) falls in the opaque upper left corner texel.
    EXPECT_EQ(image.atPoint(200, 200), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.atPoint(170, 230), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image.atPoint(245, 200), Color4B(255, 0, 0, 255));  // beyond the picture
}

// The card's centre, below where its name is written.
TEST_F(CaptureTest, ANodesColourTintsItsPictureAndItsOpacityFadesIt) {
    lumen::Node* card = lumen::Director::getInstance()->getRunningScene()->getChildren()[1];
    const Color4B plain = lumen::RasterPainter::colorForFrame("card.png");
    // Expected values follow the blend in whole numbers. A tint multiplies a channel and divides
    // by 255: a green of 200 under 128 becomes 25600 / 255 = 100. At opacity 128 the red
    // background adds 255 * 127 to the red channel and nothing to the other two.
    const struct {
        lumen::Color3B color;
        uint8_t opacity;
        Color4B expected;
    } cases[] = {
        {{255, 128, 0}, 255, {plain.r, static_cast<uint8_t>(plain.g * 128 / 255), 0, 255}},
        {{255, 255, 255},
         128,
         {static_cast<uint8_t>((plain.r * 128 + 255 * 127) / 255),
          static_cast<uint8_t>(plain.g * 128 / 255), static_cast<uint8_t>(plain.b * 128 / 255),
          255}},
    };
    for (const auto& c : cases) {
        // Colour and opacity are both set in each round, because the same card is reused and would
        // otherwise keep the previous case's look.
        card->setColor(c.color);
        card->setOpacity(c.opacity);
        ASSERT_TRUE(lumen::renderSceneToPng(path("looks.png")));
        Image image;
        ASSERT_TRUE(readPng(path("looks.png"), image));
        EXPECT_EQ(image.atPoint(100, 300), c.expected) << int(c.opacity);
    }
}

TEST_F(CaptureTest, ASpriteWithTheGreyProgramIsGrey) {
    // The cast relies on SetUp() having added a Sprite as the second child.
    auto* card = static_cast<lumen::Sprite*>(
        lumen::Director::getInstance()->getRunningScene()->getChildren()[1]);
    ShaderFunction::graySprite(card);
    ASSERT_TRUE(lumen::renderSceneToPng(path("grey.png")));
    Image image;
    ASSERT_TRUE(readPng(path("grey.png"), image));
    const Color4B plain = lumen::RasterPainter::colorForFrame("card.png");
    // Weighted brightness with weights that add up to 1000, rounded down: (100, 200, 50) gives
    // 153000 / 1000 = 153.
    const auto grey = static_cast<uint8_t>((299 * plain.r + 587 * plain.g + 114 * plain.b) / 1000);
    EXPECT_EQ(image.atPoint(100, 300), Color4B(grey, grey, grey, 255));
}

TEST_F(CaptureTest, CallsBackOnTheNextFrameWithThePath) {
    std::vector<std::pair<bool, std::string>> results;
    const auto done = [&](bool ok, const std::string& p) { results.emplace_back(ok, p); };
    lumen::captureScreen(done, "result.png");
    // The request alone does not call back; the result arrives during the next step. The callback
    // writes to the local list by reference, so both requests are stepped through before the test
    // ends.
    EXPECT_TRUE(results.empty());
    harness_.step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, lumen::FileUtils::getInstance()->getWritablePath() + "result.png");
    EXPECT_TRUE(std::filesystem::exists(results[0].second));

    // A capture that cannot be written still calls back once, with false and an empty path, so a
    // waiting caller is not left hanging.
    lumen::captureScreen(done, "/nonexistent-folder/result.png");
    harness_.step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].first);
    EXPECT_EQ(results[1].second, "");
}

TEST_F(CaptureTest, RenderTextureSavesTheSceneWithAlpha) {
    lumen::RenderTexture* texture = lumen::RenderTexture::create(320, 480);
    ASSERT_NE(texture, nullptr);
    // Drawing goes between begin() and end(), and the file is saved after end().
    texture->begin();
    texture->drawNode(*lumen::Director::getInstance()->getRunningScene());
    texture->end();
    ASSERT_TRUE(texture->saveToFile("screenshot.png"));
    Image image;
    ASSERT_TRUE(
        readPng(lumen::FileUtils::getInstance()->getWritablePath() + "screenshot.png", image));
    // The size follows the texture and not the view: 320 x 480 points at a content scale of 2 give
    // 640 x 960 pixels, without the view's extra height.
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 960u);
    // A zero side gives null and not an empty texture, so callers have to check the result.
    EXPECT_EQ(lumen::RenderTexture::create(0, 10), nullptr);
}

TEST(RasterPainterTest, DrawsTextWithAFontOrABox) {
    lumen::RasterPainter painter(200, 100, 2.f);
    painter.clear({0, 0, 0, 255});
    const Vec2 quad[4] = {{5, 5}, {95, 5}, {95, 45}, {5, 45}};
    painter.text(quad, "鍵をあけた", 16, {255, 255, 255, 255});
    int lit = 0;
    // The background is black, so any red in a pixel comes from the white text. The low limit of
    // 20 pixels leaves room for either way of drawing it.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) lit += painter.pixelAt(x, y).r > 0 ? 1 : 0;
    EXPECT_GT(lit, 20);
}

// Whatever draws the text (a font or a thin box), it stays in the corner the alignments name.
TEST(RasterPainterTest, DrawsALabelWhereItsAlignmentsPutIt) {
    lumen::RasterPainter painter(400, 80, 2.f);
    painter.clear({0, 0, 0, 255});
    // The 200 x 40 point box is exactly the 400 x 80 pixel painter, so a wrong alignment would
    // move the text well away from the lower right corner.
    lumen::Label* label =
        lumen::Label::createWithTTF("ab", "font.ttf", 20, lumen::Size(200, 40),
                                    lumen::TextHAlignment::RIGHT, lumen::TextVAlignment::BOTTOM);
    // With the anchor at its lower left corner and the default position, the box starts at the
    // painter's own corner.
    label->setAnchorPoint(Vec2(0, 0));
    label->setTextColor({255, 255, 255, 255});
    painter.paint(*label);
    // No director runs here to drain the pool that holds the label.
    lumen::AutoreleasePool::drain();
    // "ab" is 20 x 24 points: pixels 360..399 across, 32..79 down; two pixels of slack.
    int lit = 0, stray = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (painter.pixelAt(x, y).r == 0) continue;
            ++lit;
            // The slack is taken from the expected first column 360 and first row 32, which allows
            // for glyphs that reach slightly outside their cell.
            if (x < 358 || y < 30) ++stray;
        }
    }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(stray, 0);
}

// A name too long for its picture shows its end, clipped to the picture; light over a dark
// picture, dark over a light one.
TEST(RasterPainterTest, WritesTheFrameNameInsideThePicture) {
    lumen::RasterPainter probe(1, 1, 1.f);
    // The checks below look for a written name, which needs real glyphs.
    if (!probe.hasFont()) GTEST_SKIP() << "no font installed";
    const std::string white = std::filesystem::temp_directory_path() / "morrowvane-white.png";
    std::vector<uint8_t> texels(4 * 4 * 4, 255);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = 4;
    png.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&png, white.c_str(), 0, texels.data(), 0, nullptr));

    const Color4B red(255, 0, 0, 255);
    const Vec2 quad[4] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};  // pixels 20..59 x 20..39
    const lumen::PictureLook black{lumen::Color3B(0, 0, 0), 255, false};
    const lumen::PictureLook plain;
    // The pixels inside the picture that are not its own colour, and those outside it that are
    // no longer the background.
    struct Count {
        int text = 0, stray = 0;
    };
    // Leaves the one-pixel border of the picture out of both counts, since the edge line there
    // differs from the picture's own colour without being text. Inside is columns 21 to 58 and
    // rows 21 to 38.
    auto count = [&](const lumen::RasterPainter& painter, const Color4B& own) {
        Count n;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                const Color4B p = painter.pixelAt(x, y);
                const bool inside = x >= 21 && x < 59 && y >= 21 && y < 39;  // inside the edge
                const bool outside = x < 20 || x >= 60 || y < 20 || y >= 40;
                if (inside && p != own) ++n.text;
                if (outside && p != red) ++n.stray;
            }
        return n;
    };
    lumen::RasterPainter dark(100, 60, 2.f);
    dark.clear(red);
    dark.lookedPicture(quad, "a_much_longer_name_than_fits.png", black);
    const Count onDark = count(dark, Color4B(0, 0, 0, 255));
    EXPECT_GT(onDark.text, 20);
    // The name is far wider than the 40-pixel picture, so zero stray pixels shows that it is
    // clipped.
    EXPECT_EQ(onDark.stray, 0);
    bool lightText = false;
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 60; ++x) lightText = lightText || dark.pixelAt(x, y).g > 128;
    EXPECT_TRUE(lightText);

    lumen::RasterPainter light(100, 60, 2.f);
    light.clear(red);
    light.lookedImage(quad, white, "white.png", plain);
    const Count onLight = count(light, Color4B(255, 255, 255, 255));
    EXPECT_GT(onLight.text, 10);
    EXPECT_EQ(onLight.stray, 0);
    bool darkText = false;
    // The loops must stay within the picture, because the red background also has a green of 0 and
    // would pass for dark text.
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 60; ++x) darkText = darkText || light.pixelAt(x, y).g < 100;
    EXPECT_TRUE(darkText);
    std::filesystem::remove(white);

    // The name is written without ".png".
    auto pixels = [&](const std::string& name) { return namedPicturePixels(name, quad, 100, 60); };
    EXPECT_EQ(pixels("door.png"), pixels("door"));
    // A different short name has to change the pixels; otherwise the equality above would also
    // hold if no name were drawn.
    EXPECT_NE(pixels("door.png"), pixels("dot"));
}

// Names as the play scene's buttons and arrows have them, and ones no small picture can hold.
TEST(RasterPainterTest, LaysOutALongNameWholeOverLinesOrShowsItsEnd) {
    lumen::RasterPainter painter(1, 1, 2.f);
    if (!painter.hasFont()) GTEST_SKIP() << "no font installed";
    const int usual = 12, smallest = 8;  // pixels at 2 pixels a point
    struct Case {
        const char* name;
        float width, height;  // pixels
        bool whole;
        size_t atLeastLines;
        bool smaller;  // than the usual size
    };
    const Case cases[] = {
        {"door", 80, 40, true, 1, false},
        {"common_btn_menu", 70, 70, true, 2, false},
        {"arrow_right", 60, 100, true, 2, false},
        {"common_btn_menu", 70, 30, true, 2, true},  // two lines fit only smaller
        {"averyveryverylongnamewithoutbreaks", 80, 60, true, 3, false},
        {"a_much_longer_name_than_fits", 40, 20, false, 1, true},
        {"a_much_longer_name_than_fits", 60, 40, false, 2, true},
    };
    // The ellipsis takes three bytes in UTF-8, so its size() and not 1 is used to cut it off
    // below.
    const std::string ellipsis = "\u2026";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const lumen::RasterPainter::NameLayout layout =
            painter.layOutName(c.name, c.width, c.height);
        std::string shown;
        // The lines are joined with nothing between them, so a whole name matches only if wrapping
        // neither drops nor adds a character.
        for (const std::string& line : layout.lines) shown += line;
        const std::string name = c.name;
        EXPECT_EQ(layout.whole, c.whole);
        EXPECT_GE(layout.lines.size(), c.atLeastLines);
        // Checked both ways: a name that fits at 12 pixels must not be shrunk, and one marked as
        // smaller must be.
        EXPECT_EQ(layout.pixelSize < usual, c.smaller);
        EXPECT_GE(layout.pixelSize, smallest);
        if (c.whole) {
            EXPECT_EQ(shown, name);
            continue;
        }
        // The end, after an ellipsis, as much of it as the picture holds.
        EXPECT_EQ(layout.pixelSize, smallest);
        ASSERT_EQ(shown.compare(0, ellipsis.size(), ellipsis), 0) << shown;
        const std::string end = shown.substr(ellipsis.size());
        EXPECT_GE(end.size(), 4u);
        EXPECT_LT(end.size(), name.size());
        // What follows the ellipsis must equal the same number of bytes at the end of the name: a
        // shown "fits" is compared with the last four.
        EXPECT_EQ(name.compare(name.size() - end.size(), end.size(), end), 0) << shown;
    }
    // Words stay whole where they can: the buttons wrap after the underscore. No ".png".
    const lumen::RasterPainter::NameLayout button =
        painter.layOutName("common_btn_hint.png", 70, 70);
    EXPECT_EQ(button.lines, (std::vector<std::string>{"common_", "btn_hint"}));
}

// Names that differ only at their end, as the play scene's two top buttons, can be told apart in
// a picture whether it holds them whole (over two lines) or only their end.
TEST(RasterPainterTest, SimilarNamesLookDifferentInASmallPicture) {
    lumen::RasterPainter probe(1, 1, 1.f);
    if (!probe.hasFont()) GTEST_SKIP() << "no font installed";
    const Vec2 button[4] = {{5, 5}, {40, 5}, {40, 40}, {5, 40}};  // pixels 10..79 x 10..79
    const std::vector<Color4B> hint = namedPicturePixels("common_btn_hint.png", button, 90, 90);
    EXPECT_NE(hint, namedPicturePixels("common_btn_menu.png", button, 90, 90));
    // These starting values make the difference -91 if no light pixel is found, so a missing name
    // fails the height check.
    int top = 90, bottom = -1;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x)
            if (hint[static_cast<size_t>(y) * 90 + x].g > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom - top, 18) << "one line of 12 pixels, not two";

    const Vec2 tiny[4] = {{5, 5}, {25, 5}, {25, 15}, {5, 15}};  // 40 x 20 pixels
    // The two names differ only in their last word, and the picture is too small for the whole of
    // either, so they can be told apart only if the end is what is shown.
    EXPECT_NE(namedPicturePixels("a_much_longer_name_than_fits_left", tiny, 60, 40),
              namedPicturePixels("a_much_longer_name_than_fits_right", tiny, 60, 40));
}

}  // namespace
