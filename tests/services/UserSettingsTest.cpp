#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Log.h"
#include "Trace.h"
#include "UserSettings.h"

using lumen::UserSettings;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumen::setLogEnabled(false);
        char pattern[] = "/tmp/morrowvane-settings-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/settings.txt";
    }
    void TearDown() override {
        lumen::Trace::setSink(nullptr);
        std::filesystem::remove_all(folder);
    }
    // Opens the file and answers what the store logged while doing so.
    std::string openLogged() {
        lumen::setLogEnabled(true);
        ::testing::internal::CaptureStderr();
        settings.open(path);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        lumen::setLogEnabled(false);
        return logged;
    }
    UserSettings& settings = *UserSettings::getInstance();
    std::string folder, path;
};

TEST_F(UserSettingsTest, EveryTypeSurvivesFlushAndReopen) {
    settings.open(path);
    const std::string awkward = "日本語の\tテキスト\nwith \\ back\\slash\\t and \r end\\";
    settings.setBoolForKey("bool", true);
    settings.setIntegerForKey("int", -2147483647 - 1);
    settings.setFloatForKey("float", 0.1f);
    settings.setDoubleForKey("double", 1.0 / 3.0);
    settings.setStringForKey("string", awkward);
    settings.setStringForKey("empty", "");
    settings.setStringForKey("キー\twith tab", "v");
    EXPECT_FALSE(settings.isFlushed());
    ASSERT_TRUE(settings.flush());
    EXPECT_TRUE(settings.isFlushed());

    settings.open("");
    settings.open(path);
    EXPECT_TRUE(settings.getBoolForKey("bool"));
    EXPECT_EQ(settings.getIntegerForKey("int"), -2147483647 - 1);
    EXPECT_EQ(settings.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(settings.getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(settings.getStringForKey("string"), awkward);
    EXPECT_TRUE(settings.hasKey("empty"));
    EXPECT_EQ(settings.getStringForKey("empty", "default"), "");
    EXPECT_EQ(settings.getStringForKey("キー\twith tab"), "v");
    EXPECT_EQ(settings.getIntegerForKey("missing", 7), 7);
}

TEST_F(UserSettingsTest, FlushReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    settings.open(path);
    settings.setIntegerForKey("b", 2);
    settings.setStringForKey("a", "x\ty");
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path), "a\tstring\tx\\ty\nb\tint\t2\n");
    settings.deleteKey("a");
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path), "b\tint\t2\n");
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(settings.getFlushCount(), 2u);
}

TEST_F(UserSettingsTest, FlushIntoAMissingFolderFailsAndKeepsTheValues) {
    settings.open(folder + "/gone/settings.txt");
    settings.setIntegerForKey("k", 1);
    EXPECT_FALSE(settings.flush());
    EXPECT_FALSE(settings.isFlushed());
    EXPECT_EQ(settings.getIntegerForKey("k"), 1);
}

TEST_F(UserSettingsTest, MissingOrCorruptFileGivesAnEmptyStoreAndOneLogLine) {
    const std::vector<std::string> corrupt = {
        "good\tint\t1\nno tabs at all\n",
        "k\tint\tnot a number\n",
        "k\tweird\t1\n",
        "k\tbool\tyes\n",
        "k\tstring\tbad escape \\q\n",
        "k\tstring\ttoo\tmany\n",
        "\tint\t1\n",
        std::string("k\tint\t9999999999\n"),
        std::string("\x00\x01\xff", 3),
    };
    for (const std::string& content : corrupt) {
        writeFile(path, content);
        const std::string logged = openLogged();
        EXPECT_FALSE(settings.hasKey("good")) << content;
        EXPECT_FALSE(settings.hasKey("k")) << content;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << content << logged;
    }
    std::filesystem::remove(path);
    const std::string missingLog = openLogged();
    EXPECT_EQ(std::count(missingLog.begin(), missingLog.end(), '\n'), 1);
    writeFile(path, "");
    EXPECT_EQ(openLogged(), "") << "an empty file is a valid empty store";
}

TEST_F(UserSettingsTest, GettersConvertBetweenIntAndBoolOnly) {
    settings.open(path);
    settings.setIntegerForKey("int", 5);
    settings.setBoolForKey("bool", true);
    settings.setStringForKey("string", "12");
    settings.setFloatForKey("float", 2.5f);
    EXPECT_TRUE(settings.getBoolForKey("int"));
    EXPECT_EQ(settings.getIntegerForKey("bool"), 1);
    EXPECT_EQ(settings.getIntegerForKey("string", -1), -1);
    EXPECT_EQ(settings.getIntegerForKey("float", -1), -1);
    EXPECT_EQ(settings.getStringForKey("int", "d"), "d");
    EXPECT_DOUBLE_EQ(settings.getDoubleForKey("float"), 2.5);
    EXPECT_FALSE(settings.getBoolForKey("string", false));
}

TEST_F(UserSettingsTest, EveryWriteIsTracedWithItsStoredText) {
    std::vector<std::string> traced;
    lumen::Trace::setSink([&](const std::string& kind, const std::string& detail) {
        traced.push_back(kind + " " + detail);
    });
    settings.open(path);
    settings.setBoolForKey("sound", false);
    settings.setIntegerForKey("stage", 3);
    settings.setIntegerForKey("stage", 3);
    settings.setFloatForKey("volume", 0.3f);
    settings.setStringForKey("name", "名前");
    EXPECT_EQ(traced,
              (std::vector<std::string>{"setting sound=false", "setting stage=3", "setting stage=3",
                                        "setting volume=0.3", "setting name=名前"}));
    EXPECT_EQ(settings.getRaw("volume"), "0.3");
}

}  // namespace
