/*
 * Tests the settings store against real files: what it writes, what it accepts when reading, and
 * what it does with files that are damaged, linked or out of reach. The usual path of a test is to
 * prepare a file, open it, change values, flush, and then look at the file and its neighbours in
 * the folder. All tests share one store instance, and each gets a temporary folder of its own. Log
 * lines are captured from stderr and counted, since a problem should be reported once and not at
 * each flush. Cases about permissions run in a child process that has given up root.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Log.h"
#include "Trace.h"
#include "UserSettings.h"

using lumen::UserSettings;

namespace {

// Binary mode keeps every byte as it is on disk. A missing file reads as empty text too, so a test
// that must tell the two apart also looks at the folder.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The order of a directory listing is not defined, so results with several names are sorted before
// they are compared.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class UserSettingsTest : public ::testing::Test {
protected:
    // Logging stays off except where a test captures it, which keeps the expected complaints about
    // bad files out of the test output.
    void SetUp() override {
        lumen::setLogEnabled(false);
        char pattern[] = "/tmp/morrowvane-settings-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/settings.txt";
    }
    void TearDown() override {
        // Some tests trace into a local vector, which no longer exists at this point.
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
    // One instance serves all tests, and it keeps its values until another open() replaces them.
    UserSettings& settings = *UserSettings::getInstance();
    std::string folder, path;
};

TEST_F(UserSettingsTest, EveryTypeSurvivesFlushAndReopen) {
    settings.open(path);
    // Tab, line feed and carriage return have a meaning in the file format and must be escaped. A
    // backslash followed by a plain t must not come back as a tab, and the closing backslash has
    // nothing after it to escape.
    const std::string awkward = "日本語の\tテキスト\nwith \\ back\\slash\\t and \r end\\";
    settings.setBoolForKey("bool", true);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    settings.setIntegerForKey("int", -2147483647 - 1);
    settings.setFloatForKey("float", 0.1f);
    settings.setDoubleForKey("double", 1.0 / 3.0);
    settings.setStringForKey("string", awkward);
    settings.setStringForKey("empty", "");
    settings.setStringForKey("キー\twith tab", "v");
    EXPECT_FALSE(settings.isFlushed());
    ASSERT_TRUE(settings.flush());
    EXPECT_TRUE(settings.isFlushed());

    // The store leaves the file and opens it again, so the values below come from disk and not
    // from memory.
    settings.open("");
    settings.open(path);
    EXPECT_TRUE(settings.getBoolForKey("bool"));
    EXPECT_EQ(settings.getIntegerForKey("int"), -2147483647 - 1);
    // Compared exactly, not nearly: the stored text must carry enough digits to give back the same
    // float, and likewise the double below.
    EXPECT_EQ(settings.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(settings.getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(settings.getStringForKey("string"), awkward);
    EXPECT_TRUE(settings.hasKey("empty"));
    // A key stored with an empty text counts as present, so the default is not used.
    EXPECT_EQ(settings.getStringForKey("empty", "default"), "");
    EXPECT_EQ(settings.getStringForKey("キー\twith tab"), "v");
    EXPECT_EQ(settings.getIntegerForKey("missing", 7), 7);
}

TEST_F(UserSettingsTest, FlushReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    settings.open(path);
    settings.setIntegerForKey("b", 2);
    settings.setStringForKey("a", "x\ty");
    ASSERT_TRUE(settings.flush());
    // The keys come out sorted although b was set first. The tab inside the value is stored as a
    // backslash and a t, which leaves the real tabs to separate key, type and value.
    EXPECT_EQ(readFile(path), "a\tstring\tx\\ty\nb\tint\t2\n");
    settings.deleteKey("a");
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path), "b\tint\t2\n");
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(settings.getFlushCount(), 2u);
}

TEST_F(UserSettingsTest, FlushIntoAMissingFolderFailsAndKeepsTheValues) {
    // A flush does not create the missing folder. The failed write leaves the value readable and
    // the store marked as unflushed.
    settings.open(folder + "/gone/settings.txt");
    settings.setIntegerForKey("k", 1);
    EXPECT_FALSE(settings.flush());
    EXPECT_FALSE(settings.isFlushed());
    EXPECT_EQ(settings.getIntegerForKey("k"), 1);
}

size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST_F(UserSettingsTest, AMalformedLineIsSkippedWithOneLogLineAndTheGoodOnesKept) {
    const std::vector<std::string> malformed = {
        "no tabs at all",
        "k\tint\tnot a number",
        "k\tweird\t1",
        "k\tbool\tyes",
        "k\tstring\tbad escape \\q",
        "k\tstring\ttoo\tmany",
        "\tint\t1",
        std::string("k\tint\t1\0", 8),
        std::string("\x00\x01\xff", 3),
        // Out of the type's range.
        "k\tint\t9999999999",
        "k\tint\t-2147483649",
        "k\tfloat\t3.5e38",
        "k\tdouble\t1e999",
        "k\tdouble\t-1e400",
    };
    for (const std::string& bad : malformed) {
        SCOPED_TRACE(bad);
        writeFile(path, "good\tint\t1\n" + bad + "\nlast\tstring\tend\n");
        const std::string logged = openLogged();
        EXPECT_EQ(settings.getIntegerForKey("good"), 1);
        EXPECT_EQ(settings.getStringForKey("last"), "end");
        // Nothing of a bad line may be used: a range error must not store a clipped number, nor a
        // bad escape a partly decoded text.
        EXPECT_FALSE(settings.hasKey("k"));
        EXPECT_EQ(lineCount(logged), 1u) << logged;
        EXPECT_NE(logged.find("line 2 is malformed"), std::string::npos) << logged;
        // None of these three bytes may appear in the log; a message about a binary file has to
        // leave them out or show them in another form.
        EXPECT_EQ(logged.find_first_of(std::string("\x00\x01\xff", 3)), std::string::npos)
            << "raw bytes reach the log";
    }
    // A last line cut short by a kill costs only itself.
    writeFile(path, "good\tint\t1\nk\tin");
    // The second line has neither a full type nor a value, as after a write that stopped halfway;
    // the first line still counts.
    openLogged();
    EXPECT_EQ(settings.getIntegerForKey("good"), 1);
    EXPECT_FALSE(settings.hasKey("k"));
}

TEST_F(UserSettingsTest, BlankLinesLineEndsAndEveryValueInRangeLoadQuietly) {
    // Mixes both kinds of line ends, blank lines and a last line without an end. A raw carriage
    // return before the line feed is dropped as part of the line end, while the escaped one in the
    // value of cr is kept.
    writeFile(path,
              "\nint\tint\t-2147483648\r\n\r\n   \nfloat\tfloat\t3.40282347e+38\r\n"
              "tiny\tdouble\t4.9406564584124654e-324\nhuge\tdouble\t-1.7976931348623157e+308\n"
              "endless\tfloat\tinf\ncr\tstring\ta\\r\n\n\nlast\tbool\ttrue");
    EXPECT_EQ(openLogged(), "");
    EXPECT_EQ(settings.getIntegerForKey("int"), -2147483647 - 1);
    EXPECT_EQ(settings.getFloatForKey("float"), FLT_MAX);
    // The smallest positive double is a valid value, not an underflow error, just as the text inf
    // is valid for a float while an overflowing number is not.
    EXPECT_EQ(settings.getDoubleForKey("tiny"), 4.9406564584124654e-324);
    EXPECT_EQ(settings.getDoubleForKey("huge"), -DBL_MAX);
    EXPECT_EQ(settings.getFloatForKey("endless"), INFINITY);
    EXPECT_EQ(settings.getStringForKey("cr"), "a\r");
    EXPECT_TRUE(settings.getBoolForKey("last"));
    // Nothing has been set since the open, yet the flush writes. It would make a .bad copy here if
    // any line had been counted as damaged.
    ASSERT_TRUE(settings.flush());
    EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << "nothing was skipped";

    std::filesystem::remove(path);
    EXPECT_EQ(lineCount(openLogged()), 1u) << "a missing file says so";
    writeFile(path, "");
    EXPECT_EQ(openLogged(), "") << "an empty file is a valid empty store";
}

TEST_F(UserSettingsTest, ADamagedFileIsKeptBesideTheStoreBeforeTheFirstWriteReplacesIt) {
    const std::string damaged = "stage\tint\t2\ngarbage\n";
    writeFile(path, damaged);
    settings.open(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << "reading alone changes nothing";
    EXPECT_EQ(readFile(path), damaged);
    settings.setIntegerForKey("count", 1);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path + ".bad"), damaged);
    // The good line of the damaged file lives on beside the new value; only the garbage is gone
    // from the store.
    EXPECT_EQ(readFile(path), "count\tint\t1\nstage\tint\t2\n");

    // A clean file later leaves the kept one alone; a newly damaged one takes the next name.
    settings.open(path);
    settings.setIntegerForKey("count", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path + ".bad"), damaged);
    const std::string newer = "\x01\x02\n";
    writeFile(path, newer);
    settings.open(path);
    // The second flush must not copy again, since by then the file on disk is the store's own. The
    // three names at the end are the store, .bad and .bad.1.
    ASSERT_TRUE(settings.flush());
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path + ".bad"), damaged);
    EXPECT_EQ(readFile(path + ".bad.1"), newer);
    // The only line was garbage, so the rewritten store has no entries, but the file is still
    // there.
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(folderEntries(folder).size(), 3u) << "no temporary file is left";
}

// What a file holds, what stands beside it, what the game does with it, and where the file as it
// was ends up ("" when it does not count as damaged).
struct DamagedFile {
    // Names the row in a failure message.
    const char* name;
    std::string content;
    // Runs after the content is written and before the store opens it, to put other things next to
    // the file.
    std::function<void(const std::string& path)> beside;
    std::function<void(UserSettings&)> play;
    // The ending added to the store's path for the expected copy.
    const char* copy;
    // A part of the log line that names the damage.
    const char* logged;
};

void nothingBeside(const std::string&) {}

// Reads first and writes only when the stage is not open yet. A bool true reads as 1, so nothing
// is written over it. A text value can not be read as an int and gives the default 0, so 1 is
// written over it, and that would lose the stored 2 without a copy.
void unlockStage2(UserSettings& settings) {
    if (settings.getIntegerForKey("Morrowvane_Stage_IsClear_2") < 1)
        settings.setIntegerForKey("Morrowvane_Stage_IsClear_2", 1);
}

const std::string kStage2AsText = "Morrowvane_Stage_IsClear_2\tstring\t2\n";

// The first group of rows must leave a copy, the second must not. A wrong type counts as damage
// once its key is read or written as another type; if the key is never asked for, it is carried
// along quietly. A repeated key counts when value or type differ. Int from bool and double from
// float are accepted conversions.
const DamagedFile kDamagedFiles[] = {
    {"a string where an int is read", kStage2AsText, nothingBeside, unlockStage2, ".bad",
     "line 1 holds Morrowvane_Stage_IsClear_2 as string, which is read as int"},
    {"a double where an int is read", "Morrowvane_Stage_IsClear_2\tdouble\t2\n", nothingBeside,
     unlockStage2, ".bad", "as double, which is read as int"},
    {"a mistyped value written over unread", kStage2AsText, nothingBeside,
     [](UserSettings& s) { s.setIntegerForKey("Morrowvane_Stage_IsClear_2", 1); }, ".bad",
     "as string, which is read as int"},
    {"a key twice, the last lower",
     "Morrowvane_Stage_IsClear_2\tint\t2\nMorrowvane_Stage_IsClear_2\tint\t0\n", nothingBeside,
     unlockStage2, ".bad", "line 2 gives Morrowvane_Stage_IsClear_2 again with another value"},
    {"a key twice with another type", "k\tint\t1\nk\tbool\ttrue\n", nothingBeside,
     [](UserSettings& s) { s.setIntegerForKey("other", 1); }, ".bad", "gives k again"},
    {"the .bad name a folder", "garbage\n",
     [](const std::string& p) { std::filesystem::create_directory(p + ".bad"); },
     [](UserSettings& s) { s.setIntegerForKey("k", 1); }, ".bad.1", "is kept as"},
    {"an earlier copy kept", "garbage\n",
     [](const std::string& p) { writeFile(p + ".bad", "earlier"); },
     [](UserSettings& s) { s.setIntegerForKey("k", 1); }, ".bad.1", "is kept as"},
    // Not damage: what the game reads it as reads it.
    {"a key twice with the same value", "k\tint\t1\nk\tint\t1\n", nothingBeside,
     [](UserSettings& s) { s.setIntegerForKey("k", 2); }, "", ""},
    {"a bool where an int is read", "Morrowvane_Stage_IsClear_2\tbool\ttrue\n", nothingBeside,
     unlockStage2, "", ""},
    {"a float where a double is read", "k\tfloat\t0.5\n", nothingBeside,
     [](UserSettings& s) { s.setDoubleForKey("k", s.getDoubleForKey("k") * 2); }, "", ""},
    {"a value of another type never asked for", kStage2AsText, nothingBeside,
     [](UserSettings& s) { s.setIntegerForKey("other", 1); }, "", ""},
};

TEST_F(UserSettingsTest, EveryKindOfDamageKeepsTheFileUnderAFreeNameBeforeItIsReplaced) {
    for (const DamagedFile& c : kDamagedFiles) {
        SCOPED_TRACE(c.name);
        // Each row starts in an empty folder, because a .bad left by the row before would push the
        // next copy to .bad.1.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        writeFile(path, c.content);
        c.beside(path);
        // Listed after beside() has run, so a folder or an earlier copy put there is part of what
        // must survive.
        const auto before = folderEntries(folder);
        const std::string opened = openLogged();
        lumen::setLogEnabled(true);
        ::testing::internal::CaptureStderr();
        c.play(settings);
        EXPECT_TRUE(settings.flush());
        // A malformed line or a repeated key is reported while opening, a wrong type not before
        // the game uses the key. Joining both logs lets one check cover all rows.
        const std::string logged = opened + ::testing::internal::GetCapturedStderr();
        lumen::setLogEnabled(false);
        // A row without a copy name expects silence and an unchanged number of files.
        if (*c.copy == '\0') {
            EXPECT_EQ(logged, "");
            EXPECT_EQ(folderEntries(folder).size(), before.size()) << "no copy";
            continue;
        }
        EXPECT_EQ(readFile(path + c.copy), c.content);
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_NE(logged.find("is kept as " + path + c.copy), std::string::npos) << logged;
        EXPECT_EQ(lineCount(logged), 2u) << "one line for the damage, one for the copy: " << logged;
        // The store's own file was there before and is replaced under the same name, so the copy
        // is the one addition.
        EXPECT_EQ(folderEntries(folder).size(), before.size() + 1) << "nothing else changed";
        for (const std::string& name : before)
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    }
}

TEST_F(UserSettingsTest, TheNewestTenCopiesOfDamagedFilesAreKept) {
    // A folder under a copy's name counts when the next number is chosen but is not removed with
    // the old copies. The file below has a leading zero in its number, so it is left alone too.
    std::filesystem::create_directory(path + ".bad.3");
    writeFile(folder + "/settings.txt.bad.01", "not a copy's name");
    // Numbering goes on from the highest number present and does not fill gaps: damage 0 becomes
    // .bad.4 and damage 12 becomes .bad.16. Of these 13 copies the oldest three, 4 to 6, are
    // removed.
    for (int damage = 0; damage < 13; ++damage) {
        writeFile(path, "garbage " + std::to_string(damage) + "\n");
        settings.open(path);
        ASSERT_TRUE(settings.flush());
    }
    std::vector<std::string> entries = folderEntries(folder);
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> expected = {"settings.txt", "settings.txt.bad.01",
                                         "settings.txt.bad.3"};
    // The folder holds number 3: the copies are 4 to 16.
    for (int number = 7; number <= 16; ++number)
        expected.push_back("settings.txt.bad." + std::to_string(number));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
    // The highest number must hold the latest damage, which shows that the old end of the row was
    // dropped and not the new one.
    EXPECT_EQ(readFile(path + ".bad.16"), "garbage 12\n");
}

TEST_F(UserSettingsTest, OpeningRemovesOnlyTheTemporaryFilesOfAKilledWrite) {
    // A leftover is the store's name, then .tmp- and exactly six letters or digits.
    const std::vector<std::string> leftovers = {
        "settings.txt.tmp-Ab12Cd", "settings.txt.tmp-XXXXXX", "settings.txt.tmp-000000"};
    // A person's own files, whatever their names look like.
    const std::vector<std::string> kept = {
        "settings.txt.bad",        "settings.txt.backup",    "settings.txt.old001",
        "settings.txt.Ab12Cd",     "settings.txt.tmp-Ab12C", "settings.txt.tmp-Ab12Cde",
        "settings.txt.tmp-Ab-2Cd", "other.txt.tmp-Ab12Cd",   "settings.txt"};
    for (const std::string& name : leftovers) writeFile(folder + "/" + name, "half");
    for (const std::string& name : kept) writeFile(folder + "/" + name, "");
    // A folder stays even when its name fits the pattern; only files are swept.
    std::filesystem::create_directory(folder + "/settings.txt.tmp-Qw12Er");
    // Opening alone does the sweep, without a flush.
    settings.open(path);
    std::vector<std::string> expected = kept;
    expected.push_back("settings.txt.tmp-Qw12Er");
    std::vector<std::string> entries = folderEntries(folder);
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
}

TEST_F(UserSettingsTest, ALinkToARegularFileIsWrittenThroughAndStaysALink) {
    const std::string elsewhere = folder + "/elsewhere";
    std::filesystem::create_directory(elsewhere);
    writeFile(elsewhere + "/real.txt", "stage\tint\t1\ngarbage\n");
    writeFile(elsewhere + "/real.txt.tmp-Ab12Cd", "half");
    // A relative link is resolved from the folder that holds the link, so the target does not
    // depend on where the test program runs.
    std::filesystem::create_symlink("elsewhere/real.txt", path);
    settings.open(path);
    // The store answers with the path it was given, not with the link's target.
    EXPECT_EQ(settings.getFilePath(), path);
    EXPECT_EQ(settings.getIntegerForKey("stage"), 1);
    settings.setIntegerForKey("stage", 2);
    ASSERT_TRUE(settings.flush());
    // Renaming a temporary file over the link's own path would replace the link with a plain file.
    // The rename must therefore happen at the target, with the copy and the temporary file beside
    // it.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readFile(elsewhere + "/real.txt"), "stage\tint\t2\n");
    EXPECT_EQ(readFile(elsewhere + "/real.txt.bad"), "stage\tint\t1\ngarbage\n");
    std::vector<std::string> beside = folderEntries(elsewhere);
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"real.txt", "real.txt.bad"}))
        << "the temporary files sit beside the target, and are swept there";
    std::vector<std::string> here = folderEntries(folder);
    std::sort(here.begin(), here.end());
    EXPECT_EQ(here, (std::vector<std::string>{"elsewhere", "settings.txt"}));
}

// Runs the body in a child process without root's right to ignore permissions; answers what
// the body answered.
std::string unprivileged(const std::function<std::string()>& body) {
    // The child sends its answer through this pipe. What the body changes in memory stays in the
    // child; the text and the changes on disk are all that reach the test.
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string answer = "cannot drop root";
        // The group is changed before the user, because a process that has already given up root
        // may no longer change its group. Without root to begin with, the body runs directly.
        if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) answer = body();
        if (write(channel[1], answer.data(), answer.size()) < 0) _exit(2);
        // _exit leaves at once, so the child neither runs the rest of the test program nor flushes
        // output buffers copied from the parent.
        _exit(0);
    }
    // The parent has to close its own writing end, or the read below would wait forever for an end
    // of data.
    close(channel[1]);
    std::string answer;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) answer.append(buffer, n);
    close(channel[0]);
    int status = 0;
    // Waiting comes after reading: a child with an answer larger than the pipe's buffer would
    // block until someone reads it. The wait then clears up the ended child.
    waitpid(child, &status, 0);
    return answer;
}

// Writes three values, flushing each, and tells what was logged and whether any flush landed.
std::string writeThree(UserSettings& settings) {
    ::testing::internal::CaptureStderr();
    lumen::setLogEnabled(true);
    bool landed = false;
    for (int i = 0; i < 3; ++i) {
        settings.setIntegerForKey("k" + std::to_string(i), i);
        // flush() stands on the left so that it runs in every round; with landed first, one
        // success would skip the later flushes.
        landed = settings.flush() || landed;
    }
    lumen::setLogEnabled(false);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // A store that can not write but behaves well answers "logged 0, kept in memory": no further
    // reports after the one at open, no flush landed, and the last value is still readable.
    return "logged " + std::to_string(lineCount(logged)) +
           (landed ? ", landed" : ", kept in memory") +
           (settings.getIntegerForKey("k2") == 2 ? "" : ", lost in memory");
}

TEST_F(UserSettingsTest, AStoreThatCanNotBeWrittenIsReportedOnceAtOpen) {
    writeFile(folder + "/file", "x");
    std::filesystem::create_directory(folder + "/readonly");
    // mkdtemp makes a folder that only its owner may enter, which would stop the child at the
    // outer folder before it reached the case under test.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // Reading and entering are allowed but not writing, so creating a file inside fails.
    std::filesystem::permissions(folder + "/readonly", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec |
                                                           std::filesystem::perms::others_read |
                                                           std::filesystem::perms::others_exec);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"folder is a file", folder + "/file/settings.txt"},
                 {"folder is missing", folder + "/gone/settings.txt"},
                 {"folder is not writable", folder + "/readonly/settings.txt"}};
    for (const auto& c : cases) {
        const std::string answer = unprivileged([&] {
            // This sets the path in the child's copy of the fixture; the parent's path stays as it
            // was.
            path = c.path;
            const std::string logged = openLogged();
            // A missing file may add a line of its own about having no stored settings, which is
            // no failure report. With that line present, two lines count as one report.
            const size_t reports =
                lineCount(logged) - (logged.find("no stored settings") != std::string::npos);
            if (reports != 1 || logged.find("can not be written") == std::string::npos)
                return "open logged: " + logged;
            return writeThree(settings);
        });
        EXPECT_EQ(answer, "logged 0, kept in memory") << c.name;
    }
}

TEST_F(UserSettingsTest, AnythingButAReadableRegularFileIsLeftAloneAndReportedOnce) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    writeFile(path, "stage\tint\t2\n");
    // Root could read the file in spite of this, so the check runs in the unprivileged child.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const std::string unreadable = unprivileged([&] {
        const std::string logged = openLogged();
        if (lineCount(logged) != 1 || logged.find("can not be read") == std::string::npos)
            return "open logged: " + logged;
        return writeThree(settings);
    });
    EXPECT_EQ(unreadable, "logged 0, kept in memory");
    // The owner gets the right to read back, so that the parent can compare the text when the
    // tests do not run as root.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(readFile(path), "stage\tint\t2\n");

    // These are things at the store's path that are not a plain file. The pipe needs its kind
    // checked before opening, since opening a pipe for reading can wait for a writer that does not
    // come.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* report;
    } cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder"},
        {"named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
        {"link to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
         "can not be read"},
        {"dangling link", [](const std::string& p) { std::filesystem::create_symlink("gone", p); },
         "a link to nothing"},
        {"link into a missing folder",
         [](const std::string& p) { std::filesystem::create_symlink("gone/settings.txt", p); },
         "a link to nothing"},
        {"link to a folder", [](const std::string& p) { std::filesystem::create_symlink("/", p); },
         "a folder"},
        {"link to a device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all takes away a link itself and does not follow it. This matters here because
        // one of the cases links to the root folder.
        std::filesystem::remove_all(path);
        c.make(path);
        const std::string logged = openLogged();
        EXPECT_EQ(lineCount(logged), 1u) << logged;
        EXPECT_NE(logged.find(c.report), std::string::npos) << logged;
        EXPECT_EQ(writeThree(settings), "logged 0, kept in memory");
        // The refused flushes must leave neither a temporary file nor a copy, and a link must not
        // have its missing target created.
        EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"settings.txt"});
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link is left as it was";
}

TEST_F(UserSettingsTest, HeldFlushesReachTheDiskAsOneWriteAtTheLastRelease) {
    settings.open(path);
    settings.holdFlushes();
    settings.setIntegerForKey("a", 1);
    // While flushes are held, flush() writes nothing and answers false, but it is remembered as a
    // request.
    EXPECT_FALSE(settings.flush());
    settings.holdFlushes();
    settings.setIntegerForKey("b", 2);
    EXPECT_FALSE(settings.flush());
    EXPECT_TRUE(settings.releaseFlushes()) << "an inner release only counts down";
    EXPECT_FALSE(std::filesystem::exists(path));
    // The count reaches zero here, and the two requests are met by a single write that holds both
    // values.
    EXPECT_TRUE(settings.releaseFlushes());
    EXPECT_EQ(readFile(path), "a\tint\t1\nb\tint\t2\n");
    EXPECT_EQ(settings.getFlushCount(), 1u);
    EXPECT_TRUE(settings.isFlushed());

    // Nothing asked for, nothing written; unflushed writes stay unflushed.
    settings.holdFlushes();
    // A value is set but no flush is asked for, so the release has nothing to write. It still
    // answers true, the flush count stays at 1 and the value remains unflushed.
    settings.setIntegerForKey("c", 3);
    EXPECT_TRUE(settings.releaseFlushes());
    EXPECT_EQ(settings.getFlushCount(), 1u);
    EXPECT_FALSE(settings.isFlushed());
}

TEST_F(UserSettingsTest, AWriteLimitStopsTheFileWhereAKillWouldHaveUntilTheNextOpen) {
    settings.open(path);
    // The limit counts writes that land: the first flush uses up the one allowed, the second fails
    // and the file keeps its earlier content.
    settings.setWriteLimit(1);
    settings.setIntegerForKey("a", 1);
    EXPECT_TRUE(settings.flush());
    settings.setIntegerForKey("b", 2);
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(readFile(path), "a\tint\t1\n");
    settings.open(settings.getFilePath());
    // The value has to be set again, because reopening replaced the memory with the file, where b
    // never arrived.
    settings.setIntegerForKey("b", 2);
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(readFile(path), "a\tint\t1\nb\tint\t2\n");
}

TEST_F(UserSettingsTest, GettersConvertBetweenIntAndBoolOnly) {
    settings.open(path);
    settings.setIntegerForKey("int", 5);
    settings.setBoolForKey("bool", true);
    settings.setStringForKey("string", "12");
    settings.setFloatForKey("float", 2.5f);
    // Any int but 0 reads as true, and a bool reads as 1 or 0. Text is not parsed, so "12" gives
    // the default, and a float is not cut down to an int. A float does widen to a double.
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
    // Setting the same value again is traced again; the trace follows the calls, not the changes.
    settings.setIntegerForKey("stage", 3);
    settings.setFloatForKey("volume", 0.3f);
    settings.setStringForKey("name", "名前");
    EXPECT_EQ(traced,
              (std::vector<std::string>{"setting sound=false", "setting stage=3", "setting stage=3",
                                        "setting volume=0.3", "setting name=名前"}));
    // The raw text is the short form 0.3, not the longer digits of the nearest float, and the
    // trace shows the same text.
    EXPECT_EQ(settings.getRaw("volume"), "0.3");
}

}  // namespace
