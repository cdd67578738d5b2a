// Nothing grows with the time played: an hour's wait on each kind of screen keeps the game's
// objects, nodes, actions, timers, listeners, recorded sounds and the process's memory flat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Harness.h"
#include "Lumen.h"
#include "ScriptRunner.h"

namespace {

struct Footprint {
    size_t objects = 0;
    size_t nodes = 0;
    size_t actions = 0;
    size_t scheduled = 0;
    size_t listeners = 0;
    size_t soundCalls = 0;
    size_t effects = 0;
    long residentKb = 0;
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Footprint measure(const host::Harness& harness) {
    Footprint f;
    f.objects = lumen::RefCounted::getLiveCount();
    harness.visitAll([&](lumen::Node* node) {
        ++f.nodes;
        f.actions += static_cast<size_t>(node->getNumberOfRunningActions());
    });
    lumen::Director* director = lumen::Director::getInstance();
    f.scheduled = director->getScheduler()->getScheduledCount();
    f.listeners = director->getEventHub()->getListenerCount();
    f.soundCalls = harness.audio().getCalls().size();
    f.effects = harness.audio().getEffects().size();
    f.residentKb = residentKb();
    return f;
}

Footprint largest(const Footprint& a, const Footprint& b) {
    Footprint m;
    m.objects = std::max(a.objects, b.objects);
    m.nodes = std::max(a.nodes, b.nodes);
    m.actions = std::max(a.actions, b.actions);
    m.scheduled = std::max(a.scheduled, b.scheduled);
    m.listeners = std::max(a.listeners, b.listeners);
    m.soundCalls = std::max(a.soundCalls, b.soundCalls);
    m.effects = std::max(a.effects, b.effects);
    m.residentKb = std::max(a.residentKb, b.residentKb);
    return m;
}

// What the allocator may keep on top without anything leaking.
constexpr long kResidentSlackKb = 4096;

void expectWithin(const Footprint& later, const Footprint& bound, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_LE(later.objects, bound.objects);
    EXPECT_LE(later.nodes, bound.nodes);
    EXPECT_LE(later.actions, bound.actions);
    EXPECT_LE(later.scheduled, bound.scheduled);
    EXPECT_LE(later.listeners, bound.listeners);
    EXPECT_LE(later.soundCalls, bound.soundCalls);
    EXPECT_LE(later.effects, bound.effects);
    EXPECT_LE(later.residentKb, bound.residentKb + kResidentSlackKb);
}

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
        Footprint bound = measure(harness);
        for (int minute = 1; minute <= 10; ++minute) {
            harness.advance(kMinute);
            bound = largest(bound, measure(harness));
        }
        for (int minute = 11; minute <= 60; minute += 5) {
            harness.advance(5 * kMinute);
            expectWithin(measure(harness), bound, "minute " + std::to_string(minute + 4));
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
