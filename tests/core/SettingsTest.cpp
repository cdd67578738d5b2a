/*
 * Checks what the game stores and what it merely holds in memory. The first tests go through
 * PrivateUserDefault into the harness's settings store and look at key names, defaults, flushing
 * and value limits. The restart test opens two harnesses in turn on one data folder, so what the
 * second one reads must have come from disk. StageManager is the counterpart: its run state lives
 * in memory and starts afresh with a new harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CoreTestSupport.h"
#include "core/PrivateUserDefault.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"

namespace {

using PUD = PrivateUserDefault;

// One named setting: its stored key, how a fresh store reads it, and a write and read back of
// a non-default value.
struct NamedSetting {
    // The full key as it appears in the store. It is written out instead of built with getKeyName,
    // so a changed prefix or name, which would orphan values already stored, fails the test.
    std::string key;
    // The getters differ in type, so the value is turned into text and one loop can compare them.
    std::function<std::string()> read;
    std::function<void()> write;
    std::string defaultText;
    std::string writtenText;
};

// These overloads let the table treat ints, long longs, bools and strings alike. StageState has
// none of its own and shows as its number, so Cleared reads "2".
std::string text(int v) { return std::to_string(v); }
std::string text(long long v) { return std::to_string(v); }
std::string text(bool v) { return v ? "true" : "false"; }
// The quotes keep an empty string visible in a failure message.
std::string text(const std::string& v) { return "'" + v + "'"; }

// The expected defaults are literals, so changing a default needs a change here too. Numbered
// settings put their argument at the end of the key: stage 3 gives Morrowvane_Stage_IsClear_3.
std::vector<NamedSetting> namedSettings() {
    return {
        {"Morrowvane_playCount", [] { return text(PUD::getPlayCount()); },
         [] { PUD::setPlayCount(5); }, "0", "5"},
        {"Morrowvane_LastViewDateMoreApps", [] { return text(PUD::getLastViewDateMoreApps()); },
         [] { PUD::setLastViewDateMoreApps(20130909); }, "0", "20130909"},
        {"Morrowvane_Sound", [] { return text(PUD::getSound()); }, [] { PUD::setSound(false); },
         "true", "false"},
        {"Morrowvane_CurrentScore", [] { return text(PUD::getCurrentScore()); },
         [] { PUD::setCurrentScore(-7); }, "0", "-7"},
        {"Morrowvane_BestScore_Point_3", [] { return text(PUD::getNormalBestScore(3)); },
         [] { PUD::setNormalBestScore(3, 1234); }, "0", "1234"},
        {"Morrowvane_Panel_Exists_10", [] { return text(PUD::getIsExistsPanel(10)); },
         [] { PUD::setIsExistsPanel(10, true); }, "false", "true"},
        {"Morrowvane_Stage_IsClear_3", [] { return text(PUD::getIsClearStage(3)); },
         [] { PUD::setIsClearStage(3, StageState::Cleared); }, "0", "2"},
        {"Morrowvane_BestScore_Premium_Point_2", [] { return text(PUD::getPremiumBestScore(2)); },
         [] { PUD::setPremiumBestScore(2, 99); }, "0", "99"},
        {"Morrowvane_CurrentStageNumber", [] { return text(PUD::getCurrentStage()); },
         [] { PUD::setCurrentStage(4); }, "0", "4"},
        {"Morrowvane_UnlockedStageNumber", [] { return text(PUD::getUnlockedStage()); },
         [] { PUD::setUnlockedStage(6); }, "0", "6"},
        {"Morrowvane_SelectionSceneMode", [] { return text(PUD::getSelectionMode()); },
         [] { PUD::setSelectionMode(1); }, "0", "1"},
        {"Morrowvane_ClearStageSTR", [] { return text(PUD::getClearStage()); },
         [] { PUD::setClearStage("1,2"); }, "''", "'1,2'"},
        {"Morrowvane_ClearStageCount", [] { return text(PUD::getClearStageCount()); },
         [] { PUD::setClearStageCount(9); }, "0", "9"},
        {"Morrowvane_IsBlow", [] { return text(PUD::getIsBlowDetected()); },
         [] { PUD::setIsBlowDetected(true); }, "false", "true"},
        {"Morrowvane_NumberStageClear", [] { return text(PUD::getNumberStageClear()); },
         [] { PUD::setNumberStageClear(3); }, "0", "3"},
        // Raw keys carry no prefix.
        {"Quendrel_FirstTime", [] { return text(PUD::getValue("Quendrel_FirstTime", 0)); },
         [] { PUD::setValue("Quendrel_FirstTime", 1); }, "0", "1"},
        {"Quendrel_FirstHintTime", [] { return text(PUD::getValue("Quendrel_FirstHintTime", 0)); },
         [] { PUD::setValue("Quendrel_FirstHintTime", 1); }, "0", "1"},
        {"is_show_help", [] { return text(PUD::getValue("is_show_help", true)); },
         [] { PUD::setValue("is_show_help", false); }, "true", "false"},
    };
}

TEST(StoredSettings, EachSettingHasItsKeyDefaultAndAFlushedWrite) {
    host::Harness harness;
    lumen::UserSettings& store = harness.settings();
    // One store serves the whole table, so a setting that shared its key with an earlier one would
    // fail the missing-key check.
    for (const NamedSetting& setting : namedSettings()) {
        SCOPED_TRACE(setting.key);
        EXPECT_EQ(setting.read(), setting.defaultText);
        // Reading a default must not write it to the store.
        EXPECT_FALSE(store.hasKey(setting.key));
        // isFlushed may still be true from the setting before, so a rise in the count is what
        // proves that this write was flushed.
        const unsigned flushes = store.getFlushCount();
        setting.write();
        EXPECT_TRUE(store.hasKey(setting.key));
        EXPECT_TRUE(store.isFlushed());
        EXPECT_GT(store.getFlushCount(), flushes);
        EXPECT_EQ(setting.read(), setting.writtenText);
    }
}

TEST(StoredSettings, EveryStageStartsLocked) {
    host::Harness harness;
    for (int stage = 1; stage <= 10; ++stage) {
        EXPECT_EQ(PUD::getIsClearStage(stage), StageState::Locked);
        EXPECT_FALSE(PUD::getIsExistsPanel(stage));
    }
}

// Scores are passed as long long but keep just their low 32 bits: 4294967297 is 2^32 + 1 and comes
// back as 1, and 2147483648 turns negative. Values from -2147483648 to 2147483647 survive
// unchanged.
TEST(StoredSettings, LongLongKeepsItsLow32BitsWithSign) {
    host::Harness harness;
    const struct {
        long long written, read;
    } cases[] = {{4294967297LL, 1},
                 {-5, -5},
                 {2147483647LL, 2147483647LL},
                 {2147483648LL, -2147483648LL},
                 {-2147483648LL, -2147483648LL}};
    for (const auto& c : cases) {
        PUD::setNormalBestScore(1, c.written);
        EXPECT_EQ(PUD::getNormalBestScore(1), c.read) << c.written;
    }
    // The default goes through the same 32 bits.
    EXPECT_EQ(PUD::getValue("absent", 4294967297LL), 1);
}

TEST(StoredSettings, KeysAndTextsAreBuiltWithoutTruncationOrOverrun) {
    host::Harness harness;
    // Long enough to expose a key built in a small fixed buffer.
    const std::string longName(600, 'k');
    EXPECT_EQ(PUD::getKeyName(longName + "_%d", 12345), "Morrowvane_" + longName + "_12345");
    EXPECT_EQ(PUD::getKeyName("Stage_IsClear_%d", -1), "Morrowvane_Stage_IsClear_-1");
    // A text keeps what comes before its first NUL.
    PUD::setValue("raw", std::string("ab\0cd", 5));
    EXPECT_EQ(PUD::getValue("raw", std::string()), "ab");
    // A string literal default is a string, not a bool.
    EXPECT_EQ(PUD::getValue("absent", ""), "");
}

TEST(StoredSettings, ValuesAndSoundSwitchesSurviveARestartOnTheSameDataFolder) {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array that
    // ends in six of them.
    char pattern[] = "/tmp/morrowvane-core-XXXXXX";
    const std::string dataDir = mkdtemp(pattern);
    host::HarnessOptions options;
    options.dataDir = dataDir;
    {
        // The block ends the first run before the second harness opens the same folder.
        host::Harness first(options);
        first.launch();
        PUD::setIsClearStage(4, StageState::Unlocked);
        PUD::setPlayCount(12);
        PUD::setValue("Quendrel_FirstTime", 1);
        // Last write of the run: the mute switches alone must reach the disk.
        SoundManager::getInstance()->setSoundEnable(false);
        SoundManager::getInstance()->setBackgroundMusicEnable(false);
        // Held in memory alone, so this is not a later store write that could flush the switches
        // for them.
        StageManager::getInstance()->setCurrStage(7);
    }
    {
        host::Harness second(options);
        second.launch();
        EXPECT_EQ(PUD::getIsClearStage(4), StageState::Unlocked);
        EXPECT_EQ(PUD::getPlayCount(), 12);
        EXPECT_EQ(PUD::getValue("Quendrel_FirstTime", 0), 1);
        EXPECT_FALSE(SoundManager::getInstance()->isSoundEnable());
        EXPECT_FALSE(SoundManager::getInstance()->isBackgroundMusicEnable());
        // The run state is never stored.
        EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 1);
    }
    // A failed EXPECT does not leave the function, so the folder is removed even when a check
    // above fails.
    std::filesystem::remove_all(dataDir);
}

TEST(RunState, StartsAtStageOneWithEveryFlagDownAndStoresWhatItIsGiven) {
    host::Harness harness;
    StageManager* run = StageManager::getInstance();
    EXPECT_EQ(run, StageManager::getInstance());
    EXPECT_EQ(run->getCurrStage(), 1);
    const bool flags[] = {
        run->getisInGame(),          run->getisUsedHint1(),       run->getisUsedHint2(),
        run->getisUsedHint3(),       run->getIsGetKey(),          run->getisFromSelectLayer(),
        run->getisMicPermissionOn(), run->getisNativeAdDisplay(), run->getisHasMainPopUp()};
    for (bool flag : flags) EXPECT_FALSE(flag);

    // Stored as given: 11 lies beyond stage 10, the last one the lock test walks through, and is
    // not clamped.
    run->setCurrStage(11);
    EXPECT_EQ(run->getCurrStage(), 11);
    // The middle flag is set so that a mix-up with either neighbour shows.
    run->setisUsedHint2(true);
    EXPECT_FALSE(run->getisUsedHint1());
    EXPECT_TRUE(run->getisUsedHint2());
    EXPECT_FALSE(run->getisUsedHint3());
}

}  // namespace
