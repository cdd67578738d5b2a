// Nothing grows with play repeated: a stage cleared, replayed and left through the stage select
// for the title, with a game over on the way, 200 times over keeps the game's live objects,
// nodes, actions, timers and listeners flat after the first rounds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Footprint.h"
#include "Harness.h"
#include "ScriptRunner.h"
#include "TemporaryFolder.h"
#include "core/PrivateUserDefault.h"

namespace {

using monkey::Footprint;

// Stages 1 to 3 cleared, stage 4 open for its game over.
const char kSave[] =
    "Quendrel_FirstTime\tint\t1\n"
    "Morrowvane_Stage_IsClear_1\tint\t2\n"
    "Morrowvane_Stage_IsClear_2\tint\t2\n"
    "Morrowvane_Stage_IsClear_3\tint\t2\n"
    "Morrowvane_Stage_IsClear_4\tint\t1\n"
    "Morrowvane_Stage_IsClear_5\tint\t1\n"
    "Morrowvane_Stage_IsClear_6\tint\t1\n"
    "is_show_help\tbool\tfalse\n";

// From the title at rest back to it: stage 1 cleared, replayed and cleared again, the stage
// select, stage 4 lost to its count, the stage select, the title.
const char kRound[] =
    "expect-scene TitleLayer\n"
    "tap-frame title_door.png\nwait 1\nexpect-scene SelectLayer\n"
    "tap-frame select_stage_1.png\nwait 6\ntap-frame loading_btn_next.png\nwait 1.5\n"
    "expect-scene GameScene\n"
    "drag-frame ob_door_6.png 0 90 0.3\nwait 3\nexpect-scene ClearLayer\n"
    "tap-frame result_btn_replay.png\nwait 6\nexpect-scene GameScene\n"
    "drag-frame ob_door_6.png 0 90 0.3\nwait 3\nexpect-scene ClearLayer\n"
    "tap-frame result_btn_select.png\nwait 1\nexpect-scene SelectLayer\n"
    "tap-frame select_stage_4.png\nwait 6\ntap-frame loading_btn_next.png\nwait 1.5\n"
    "expect-scene GameScene\n"
    "wait 18\nexpect-scene ClearLayer\nexpect-frame result_gameover.png\n"
    "tap-frame result_btn_select.png\nwait 1\nexpect-scene SelectLayer\n"
    "tap-frame select_door.png\nwait 1\n";

TEST(RepeatedPlay, TwoHundredRoundsOfPlayKeepEverythingFlat) {
    constexpr int kRounds = 200;
    constexpr int kBoundRounds = 10;
    const host::TemporaryFolder data;
    ASSERT_FALSE(data.path().empty());
    std::ofstream(data.path() + "/settings.txt") << kSave;
    host::HarnessOptions options;
    options.dataDir = data.path();
    host::Harness harness(options);
    host::ScriptRunner runner(harness);
    harness.launch();
    std::string error;
    ASSERT_TRUE(runner.run("wait 1", error)) << error;

    // The first rounds set the bound: whatever a round leaves behind on its first plays.
    Footprint bound = Footprint::measure(harness);
    for (int round = 1; round <= kRounds; ++round) {
        ASSERT_TRUE(runner.run(kRound, error)) << "round " << round << ": " << error;
        const Footprint now = Footprint::measure(harness);
        if (round <= kBoundRounds) {
            bound = Footprint::largest(bound, now);
        } else {
            Footprint::expectGameWithin(now, bound, "round " + std::to_string(round));
        }
    }
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 3 * kRounds) << "three results a round";
}

}  // namespace
