// The launch mends stored progress that no play produces, so that no damaged or cut-short file
// can leave a game with no stage to play; a state that play produced is stored as it is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "Log.h"
#include "UserSettings.h"
#include "core/PrivateUserDefault.h"
#include "play/StageUnlockRule.h"
#include "play/StoredProgressRepair.h"

namespace {

// Runs the launch on damaged settings files and checks which stages can be played afterwards. The
// first two tests go through launchOn, which writes a file, lets a harness launch on it and opens
// the result in onDisk, where storedState reads it. The last test keeps one harness alive instead,
// plays random results and calls the repair itself after each of them. In the stored text 2 stands
// for a cleared stage, 1 for an open one and 0 for a locked one.
constexpr int kStages = 10;

// What the game stored after the whole-game walkthrough's first five stages.
const char kFiveStagesCleared[] =
    "Morrowvane_Panel_Exists_1\tbool\ttrue\n"
    "Morrowvane_Panel_Exists_2\tbool\ttrue\n"
    "Morrowvane_Panel_Exists_3\tbool\ttrue\n"
    "Morrowvane_Panel_Exists_4\tbool\ttrue\n"
    "Morrowvane_Panel_Exists_5\tbool\ttrue\n"
    "Morrowvane_Stage_IsClear_1\tint\t2\n"
    "Morrowvane_Stage_IsClear_2\tint\t2\n"
    "Morrowvane_Stage_IsClear_3\tint\t2\n"
    "Morrowvane_Stage_IsClear_4\tint\t2\n"
    "Morrowvane_Stage_IsClear_5\tint\t2\n"
    "Morrowvane_Stage_IsClear_6\tint\t1\n"
    "Morrowvane_Stage_IsClear_7\tint\t1\n"
    "Morrowvane_Stage_IsClear_8\tint\t1\n"
    "Morrowvane_Stage_IsClear_9\tint\t1\n"
    "Morrowvane_playCount\tint\t6\n"
    "Quendrel_FirstTime\tint\t1\n"
    "is_show_help\tbool\tfalse\n";

// Built by getKeyName so that the key carries the game's own prefix; for stage 1 it has to equal
// the Morrowvane_Stage_IsClear_1 spelled out in the test data.
std::string stageKey(int stage) {
    return PrivateUserDefault::getKeyName("Stage_IsClear_%d", stage);
}

// The line end after the last entry adds no empty line, so kFiveStagesCleared gives 17 lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Entry {
    std::string key;
    std::string text;
};

// Splits key, type and value at the two tabs and drops the type: "Morrowvane_playCount", "int",
// "6" gives that key and "6". The line must hold both tabs; without the second one, tab2 + 1 wraps
// round to 0 and text becomes the whole line.
Entry entryOf(const std::string& line) {
    const size_t tab1 = line.find('\t');
    const size_t tab2 = line.find('\t', tab1 + 1);
    return Entry{line.substr(0, tab1), line.substr(tab2 + 1)};
}

class StoredProgressRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumen::setLogEnabled(false);
        char pattern[] = "/tmp/morrowvane-repair-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array and
        // not a pointer to a literal.
        folder = mkdtemp(pattern);
        path = folder + "/settings.txt";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The game launched on the file; answers the file as it is on the disk afterwards, read
    // into a store of its own.
    void launchOn(const std::string& text) {
        // Emptied first, so that neither the settings nor a .bad copy of an earlier case reaches
        // this launch.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        // The unnamed stream closes at the end of this statement, so the whole text is in the file
        // before the harness opens it.
        std::ofstream(path, std::ios::binary) << text;
        host::HarnessOptions options;
        options.dataDir = folder;
        host::Harness harness(options);
        harness.launch();
        harness.step(2);
        // Opened while the harness still lives: a value that would be written only when the
        // harness is torn down is not seen here.
        onDisk.open(path);
    }
    // Reads onDisk, so launchOn has to come first.
    int storedState(int stage) { return onDisk.getIntegerForKey(stageKey(stage)); }

    std::string folder, path;
    lumen::UserSettings onDisk;
};

// The first line with the key decides, and a stage without a line counts as locked. Stage 10 has
// no line in kFiveStagesCleared, so no cut of that file may open it.
int stateIn(const std::vector<std::string>& lines, int stage) {
    for (const std::string& line : lines) {
        const Entry entry = entryOf(line);
        if (entry.key == stageKey(stage)) return std::stoi(entry.text);
    }
    return StageState::Locked;
}

// Every cut at a line end: afterwards some stage is playable that play had opened, nothing
// stored is lower, and nothing is open that play had not opened.
TEST_F(StoredProgressRepairTest, EveryCutOfARealFileLeavesAStageToPlayAndLowersNothing) {
    const std::vector<std::string> whole = linesOf(kFiveStagesCleared);
    // Both ends are included: 18 launches, from an empty file to the whole one.
    for (size_t kept = 0; kept <= whole.size(); ++kept) {
        const std::vector<std::string> lines(whole.begin(), whole.begin() + kept);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        SCOPED_TRACE("the first " + std::to_string(kept) + " lines");
        launchOn(text);

        bool playable = false;
        for (int stage = 1; stage <= kStages; ++stage) {
            const int state = storedState(stage);
            EXPECT_LE(state, stateIn(whole, stage)) << "stage " << stage << " opened beyond play";
            // A cleared stage does not count. The first 10 lines hold the five panels and stages 1
            // to 5 cleared, with no open stage among them, so the launch has to open one of 6 to 9
            // itself.
            playable = playable || state == StageState::Unlocked;
        }
        EXPECT_TRUE(playable) << "no stage can be played";
        for (const std::string& line : lines) {
            const Entry entry = entryOf(line);
            // rfind with position 0 matches only at the start of the key. Stage states may be
            // raised by the repair, so they are compared as numbers with a lower bound; other
            // entries must keep their exact text.
            if (entry.key.rfind(PrivateUserDefault::getKeyName("Stage_IsClear_"), 0) == 0) {
                EXPECT_GE(onDisk.getIntegerForKey(entry.key), std::stoi(entry.text)) << entry.key;
            } else {
                EXPECT_EQ(onDisk.getRaw(entry.key), entry.text) << entry.key;
            }
        }
    }
}

TEST_F(StoredProgressRepairTest, DamagedFilesThatPlayNeverWritesOpenTheStagesTheirCountsReached) {
    // states[0] belongs to stage 1. With no clear, stages 1 to 3 are open; three clears open up to
    // 6, the four in the third row up to 9, and nine open stage 10. In the last row stages 2 and 3
    // come out open rather than cleared, and 4 stays locked.
    const struct {
        const char* name;
        std::string text;
        std::vector<int> states;
    } cases[] = {
        {"only the first-launch flag",
         "Quendrel_FirstTime\tint\t1\n",
         {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"stages 1 to 3 cleared, the rest and the flag gone",
         "Morrowvane_Stage_IsClear_1\tint\t2\nMorrowvane_Stage_IsClear_2\tint\t2\n"
         "Morrowvane_Stage_IsClear_3\tint\t2\n",
         {2, 2, 2, 1, 1, 1, 0, 0, 0, 0}},
        {"four cleared out of order, one of them beyond 9",
         "Quendrel_FirstTime\tint\t1\nMorrowvane_Stage_IsClear_2\tint\t2\n"
         "Morrowvane_Stage_IsClear_5\tint\t2\nMorrowvane_Stage_IsClear_7\tint\t2\n"
         "Morrowvane_Stage_IsClear_10\tint\t2\n",
         {1, 2, 1, 1, 2, 1, 2, 1, 1, 2}},
        {"nine cleared, stage 10 locked",
         "Quendrel_FirstTime\tint\t1\nMorrowvane_Stage_IsClear_1\tint\t2\n"
         "Morrowvane_Stage_IsClear_2\tint\t2\nMorrowvane_Stage_IsClear_3\tint\t2\n"
         "Morrowvane_Stage_IsClear_4\tint\t2\nMorrowvane_Stage_IsClear_5\tint\t2\n"
         "Morrowvane_Stage_IsClear_6\tint\t2\nMorrowvane_Stage_IsClear_7\tint\t2\n"
         "Morrowvane_Stage_IsClear_8\tint\t2\nMorrowvane_Stage_IsClear_9\tint\t2\n",
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {"a stage stored as text and one given twice, the last lower",
         "Quendrel_FirstTime\tint\t1\nMorrowvane_Stage_IsClear_1\tint\t2\n"
         "Morrowvane_Stage_IsClear_2\tstring\t2\nMorrowvane_Stage_IsClear_3\tint\t2\n"
         "Morrowvane_Stage_IsClear_3\tint\t0\n",
         {2, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launchOn(c.text);
        for (int stage = 1; stage <= kStages; ++stage)
            EXPECT_EQ(storedState(stage), c.states[stage - 1]) << "stage " << stage;
    }
    // launchOn empties the folder each time, so this looks at the copy left by the last row alone,
    // the one with the text value and the repeated key.
    EXPECT_TRUE(std::filesystem::exists(path + ".bad")) << "the damaged file was kept";
}

// Random plays from a first launch: after each result the launch's mend finds nothing to store.
TEST_F(StoredProgressRepairTest, NoStateThatPlayProducesIsWrittenOver) {
    std::ofstream(path) << "";
    host::HarnessOptions options;
    options.dataDir = folder;
    host::Harness harness(options);
    harness.launch();
    // The running game's own store, whose flush count shows whether anything was written; onDisk
    // is not used here.
    lumen::UserSettings& store = harness.settings();
    // A fixed seed, so a failing play and result come up again on the next run with the same
    // library.
    std::mt19937 random(30);
    for (int play = 0; play < 20; ++play) {
        // Each play starts again from the first-launch state, whatever the play before it reached.
        for (int stage = 1; stage <= kStages; ++stage)
            PrivateUserDefault::setIsClearStage(
                stage, stage <= 3 ? StageState::Unlocked : StageState::Locked);
        for (int result = 0; result < 40; ++result) {
            std::vector<int> open;
            for (int stage = 1; stage <= kStages; ++stage) {
                // Cleared stages are drawn too, so replays of a stage already cleared are covered.
                if (PrivateUserDefault::getIsClearStage(stage) != StageState::Locked)
                    open.push_back(stage);
            }
            // With an empty list, open.size() - 1 below would wrap to a huge index.
            ASSERT_FALSE(open.empty());
            const int stage =
                open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(random)];
            StageUnlockRule::apply(stage, std::bernoulli_distribution(0.7)(random));
            // Taken after the rule has stored its result, so that only a write by the repair can
            // change the count.
            const unsigned flushes = store.getFlushCount();
            StoredProgressRepair::apply();
            ASSERT_EQ(store.getFlushCount(), flushes)
                << "play " << play << ", result " << result << " on stage " << stage;
        }
    }
}

}  // namespace
