// Nothing grows with the time played: an hour's wait on each kind of screen keeps the game's
// objects, nodes, actions, timers, listeners, recorded sounds and the process's memory flat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Footprint.h"
#include "Harness.h"
#include "Lumen.h"
#include "ScriptRunner.h"

namespace {

using monkey::Footprint;

struct ScreenAtRest {
    const char* screen;
    // Stored settings before the launch ("" for a fresh install).
    std::string save;
    // From the launch to the screen.
    std::string script;
};

const std::string kReturningPlayer =
    "Quendrel_FirstTime\tint\t1\n"
    "Morrowvane_Stage_IsClear_1\tint\t1\n"
    "Morrowvane_Stage_IsClear_2\tint\t1\n"
    "Morrowvane_Stage_IsClear_3\tint\t1\n"
    "is_show_help\tbool\tfalse\n";

const std::string kIntoStage1 =
    "wait 1\ntap-frame title_door.png\nwait 1\ntap-frame select_stage_1.png\nwait 6\n"
    "tap-frame loading_btn_next.png\nwait 1.5\n";

const ScreenAtRest kScreens[] = {
    // The first launch: the intro, then the title at rest.
    {"TitleLayer", "", "wait 10"},
    {"SelectLayer", kReturningPlayer, "wait 1\ntap-frame title_door.png\nwait 1"},
    {"GameScene", kReturningPlayer, kIntoStage1},
    {"ClearLayer", kReturningPlayer, kIntoStage1 + "drag-frame ob_door_6.png 0 90 0.3\nwait 3"},
};

class TimePlayed : public ::testing::TestWithParam<ScreenAtRest> {};

TEST_P(TimePlayed, AnHourOnTheScreenKeepsEverythingFlat) {
    constexpr float kMinute = 60.f;
    const ScreenAtRest& screen = GetParam();
    char folder[] = "/tmp/morrowvane-hour-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::ofstream(std::string(folder) + "/settings.txt") << screen.save;
    host::HarnessOptions options;
    options.dataDir = folder;
    {
        host::Harness harness(options);
        host::ScriptRunner runner(harness);
        harness.launch();
        std::string error;
        ASSERT_TRUE(runner.run(screen.script, error)) << error;
        ASSERT_EQ(host::Harness::screenName(harness.scene()), screen.screen);

        // The first ten minutes set the bound: whatever the screen keeps doing.
        Footprint bound = Footprint::measure(harness);
        for (int minute = 1; minute <= 10; ++minute) {
            harness.advance(kMinute);
            bound = Footprint::largest(bound, Footprint::measure(harness));
        }
        for (int minute = 11; minute <= 60; minute += 5) {
            harness.advance(5 * kMinute);
            Footprint::expectAllWithin(Footprint::measure(harness), bound,
                                       "minute " + std::to_string(minute + 4));
        }
        EXPECT_GE(harness.now(), 3600.0);
        EXPECT_EQ(host::Harness::screenName(harness.scene()), screen.screen);
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Screens, TimePlayed, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenAtRest>& info) {
                             return std::string(info.param.screen);
                         });

}  // namespace
