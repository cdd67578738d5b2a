// How a flush reaches the disk: the whole store into a temporary file beside the real one,
// synced, renamed over it, then the folder synced so the rename itself lasts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Log.h"
#include "UserSettings.h"

namespace {

// What the store asked of the file system while recording is on.
bool recording = false;
// Hard links fail as on a file system without them.
bool linksFail = false;
std::vector<std::string> calls;

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::error_code error;
    return std::filesystem::read_symlink(link, error).string();
}

}  // namespace

// This program's own fsync and rename stand in front of the C library's and record each call.
extern "C" int fsync(int fd) {
    if (recording) calls.push_back("fsync " + pathOf(fd));
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept {
    if (recording) calls.push_back(std::string("rename ") + from + " " + to);
    return static_cast<int>(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

extern "C" int link(const char* from, const char* to) noexcept {
    if (linksFail) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

class SettingsFlushTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumen::setLogEnabled(false);
        char pattern[] = "/tmp/morrowvane-flush-XXXXXX";
        folder = std::filesystem::canonical(mkdtemp(pattern)).string();
        path = folder + "/settings.txt";
        calls.clear();
    }
    void TearDown() override {
        recording = false;
        linksFail = false;
        lumen::setLogEnabled(false);
        std::filesystem::remove_all(folder);
    }
    lumen::UserSettings& settings = *lumen::UserSettings::getInstance();
    std::string folder, path;
};

TEST_F(SettingsFlushTest, ATemporaryFileIsSyncedThenRenamedOverTheStoreThenTheFolderSynced) {
    std::ofstream(path) << "old\tint\t1\n";
    settings.open(path);
    settings.setIntegerForKey("new", 2);
    // A reader of the old file keeps seeing it whole: the store is replaced, not rewritten.
    std::ifstream oldReader(path);

    recording = true;
    ASSERT_TRUE(settings.flush());
    recording = false;

    ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
    const std::string temp = calls[0].substr(std::string("fsync ").size());
    EXPECT_EQ(temp.rfind(path + ".", 0), 0u) << "beside the store: " << temp;
    EXPECT_EQ(calls[1], "rename " + temp + " " + path);
    EXPECT_EQ(calls[2], "fsync " + folder);
    std::string oldText((std::istreambuf_iterator<char>(oldReader)), {});
    EXPECT_EQ(oldText, "old\tint\t1\n");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

}  // namespace

namespace {

TEST_F(SettingsFlushTest, ADamagedFileThatCanNotBeCopiedIsLeftAsItIsAndReportedOnce) {
    const std::string damaged = "stage\tint\t2\ngarbage\n";
    std::ofstream(path) << damaged;
    settings.open(path);
    linksFail = true;
    lumen::setLogEnabled(true);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        settings.setIntegerForKey("stage", 3 + i);
        EXPECT_FALSE(settings.flush());
    }
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("no copy of it can be made"), std::string::npos) << logged;
    EXPECT_EQ(settings.getIntegerForKey("stage"), 5) << "kept in memory";
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), damaged);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no copy and no temporary file";
}

}  // namespace
