/*
 * Checks the image assets on disk against the tables that list them, and samples one picture's
 * pixels. The first test loads the sheets into the frame cache, reads the tables into one map and
 * compares each entry with its cached frame or, for a stand-alone image, with the PNG's own
 * header. The second decodes one picture with libpng and looks at its alpha. Both create the
 * harness first and then set the search path, since names are resolved through it.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Harness.h"

namespace {

const char* const kSheets[] = {
    "title_gameimage.plist",     "select_gameimage.plist",  "popup_gameimage.plist",
    "object_gameimage1.plist",   "object_gameimage2.plist", "common_gameimage.plist",
    "ending_gameimage.plist",    "op_ed_gameimage.plist",   "main_gameimage_loading.plist",
    "animation_gameimage.plist", "item_gameimage.plist",    "help_gameimage.plist",
};

struct Entry {
    // A "-" here marks a picture with a file of its own, not a frame in a sheet. The sizes below
    // are in pixels.
    std::string sheet;
    int width = 0, height = 0;
};

// Every frame of the tables, the first listing of a name winning as in the generator.
std::map<std::string, Entry> readTables() {
    std::vector<std::string> tables;
    for (const auto& file : std::filesystem::directory_iterator(MORROWVANE_SOURCE_DIR "/assets"))
        if (file.path().extension() == ".tsv") tables.push_back(file.path().string());
    // Directory order is unspecified; sorting fixes which table is read first and so which listing
    // of a repeated name wins.
    std::sort(tables.begin(), tables.end());
    std::map<std::string, Entry> frames;
    for (const std::string& table : tables) {
        std::ifstream in(table);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            Entry entry;
            std::getline(fields, name, '\t');
            std::getline(fields, entry.sheet, '\t');
            fields >> entry.width >> entry.height;
            // emplace leaves an existing entry alone, which is what keeps the first listing.
            frames.emplace(name, entry);
        }
    }
    return frames;
}

// Width and height from a PNG's header chunk.
bool pngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return false;
    auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    // The signature takes 8 bytes and the chunk's length and type 8 more, so the width is at 16
    // and the height at 20, both big-endian: bytes 0, 0, 2, 128 make 640.
    width = word(16);
    height = word(20);
    return true;
}

TEST(AssetsTest, GeneratedSheetsHoldEveryTabledFrameAtHalfItsPixelSize) {
    host::Harness harness;
    lumen::Director::getInstance()->setContentScaleFactor(2.f);
    lumen::FileUtils::getInstance()->setSearchPaths({"images"});
    auto* cache = lumen::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) EXPECT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;

    for (const auto& [name, entry] : readTables()) {
        if (entry.sheet == "-") {
            int width = 0, height = 0;
            const std::string path = lumen::FileUtils::getInstance()->fullPathForFilename(name);
            ASSERT_TRUE(pngSize(path, width, height)) << name;
            EXPECT_EQ(width, entry.width) << name;
            EXPECT_EQ(height, entry.height) << name;
            continue;
        }
        lumen::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name << " in " << entry.sheet;
        // Dividing by 2.f keeps the half of an odd size: 25 pixels are 12.5 points.
        EXPECT_EQ(frame->getOriginalSize(), lumen::Size(entry.width / 2.f, entry.height / 2.f))
            << name;
    }
}

// The end-of-stage stamp closes in on the scene like an iris, so its stand-in is clear inside.
TEST(AssetsTest, TheStampIsClearInItsMiddleAndOpaqueAtItsCorners) {
    host::Harness harness;
    lumen::FileUtils::getInstance()->setSearchPaths({"images"});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = lumen::FileUtils::getInstance()->fullPathForFilename("main_mark.png");
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    // The buffer size depends on the format, so the format is set after the header is read and
    // before the buffer is sized.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const auto alpha = [&](unsigned x, unsigned y) {
        return pixels[(y * image.width + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(image.width / 2, image.height / 2), 0);
    EXPECT_EQ(alpha(0, 0), 255);
    EXPECT_EQ(alpha(image.width - 1, image.height - 1), 255);
}

}  // namespace
