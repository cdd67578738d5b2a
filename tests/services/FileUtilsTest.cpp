/*
 * Checks how file names are turned into full paths, and how message boxes are recorded. The
 * fixture builds a small resource tree in a temporary folder and points the shared FileUtils at
 * it. Each lookup then goes through the search paths in their order and falls back to the root.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileUtils.h"
#include "MessageBox.h"
#include "Trace.h"

using lumen::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morrowvane-files-XXXXXX";
        root = mkdtemp(pattern);
        // Each file holds its own relative path as text, so reading one tells which file was
        // found. The name a.png exists in two folders to make the search order visible.
        for (const char* file : {"images/a.png", "fonts/a.png", "b.png", "fonts/only.ttf"}) {
            std::filesystem::create_directories(
                std::filesystem::path(root + "/" + file).parent_path());
            std::ofstream(root + "/" + file) << file;
        }
        files.setResourceRoot(root);
    }
    void TearDown() override {
        // The FileUtils instance outlives the test, so its search paths are emptied for the next
        // one.
        files.setSearchPaths({});
        std::filesystem::remove_all(root);
    }
    FileUtils& files = *FileUtils::getInstance();
    std::string root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    // One folder is given with a closing slash and one without; both must give a path with a
    // single slash.
    files.setSearchPaths({"fonts", "images/"});
    EXPECT_EQ(files.fullPathForFilename("a.png"), root + "/fonts/a.png");
    files.setSearchPaths({"images", "fonts"});
    EXPECT_EQ(files.fullPathForFilename("a.png"), root + "/images/a.png");
    EXPECT_EQ(files.fullPathForFilename("b.png"), root + "/b.png");
    EXPECT_EQ(files.fullPathForFilename("only.ttf"), root + "/fonts/only.ttf");
    EXPECT_EQ(files.fullPathForFilename("none.png"), "");
    EXPECT_FALSE(files.isFileExist("none.png"));
    EXPECT_EQ(files.getStringFromFile("only.ttf"), "fonts/only.ttf");
    EXPECT_EQ(files.fullPathForFilename("images"), "") << "a folder is not a file";

    // An absolute search path is used as it stands, not put under the root, and an absolute file
    // name skips the search: images/a.png is found although only fonts is listed.
    files.setSearchPaths({root + "/fonts"});
    EXPECT_EQ(files.fullPathForFilename("a.png"), root + "/fonts/a.png");
    EXPECT_EQ(files.fullPathForFilename(root + "/images/a.png"), root + "/images/a.png");
}

TEST_F(FileUtilsTest, WritablePathEndsInASlash) {
    files.setWritablePath("/tmp/data");
    EXPECT_EQ(files.getWritablePath(), "/tmp/data/");
    files.setWritablePath("/tmp/data/");
    EXPECT_EQ(files.getWritablePath(), "/tmp/data/");
}

TEST(MessageBoxTest, RecordsAndTracesTitleThenText) {
    std::vector<std::string> traced;
    lumen::Trace::setSink([&](const std::string& kind, const std::string& detail) {
        traced.push_back(kind + " " + detail);
    });
    lumen::clearMessageBoxes();
    // The text is passed first and the title second, while the trace puts the title first.
    lumen::showMessageBox("本文", "題名");
    // The sink refers to a local vector, so it is removed before the checks, where a failed ASSERT
    // would leave the function.
    lumen::Trace::setSink(nullptr);
    ASSERT_EQ(lumen::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(lumen::shownMessageBoxes()[0].title, "題名");
    EXPECT_EQ(lumen::shownMessageBoxes()[0].message, "本文");
    EXPECT_EQ(traced, std::vector<std::string>{"message 題名|本文"});
    EXPECT_FALSE(lumen::Trace::isOn());
    lumen::clearMessageBoxes();
}

}  // namespace
