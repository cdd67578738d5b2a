// One frame of each stage while it is busiest: the play scene brought there by the player's
// own moves, then timed for a fixed number of frames that stay inside the busy stretch.
// Stages 5 and 8 have benchmarks of their own.
#include <benchmark/benchmark.h>

#include <string>

#include "Harness.h"
#include "Lumen.h"
#include "PhoneFrameReporter.h"
#include "ScriptRunner.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "play/GameMode.h"
#include "play/GameScene.h"

namespace {

struct BusyStage {
    int stage;
    // Host script lines that start the busy stretch.
    const char* script;
    // Frames that stay inside it.
    int frames;
};

const BusyStage kBusyStages[] = {
    {1, "wait 0.5", 600},
    // The count runs out upside down: the key falls slowly.
    {2, "accel 0 0.9 0\nwait 3.2", 240},
    // The egg held: its timer ticks every frame and it shakes.
    {3, "tap-frame arrow_right.png\nwait 0.15\npress-frame ob_egg_1.png\nwait 1.9", 420},
    // The countdown.
    {4, "wait 0.5", 600},
    {6, "wait 0.5", 600},
    // The fuse burns and flickers.
    {7, "wait 0.5", 600},
    // The TV plays its colours.
    {9, "tap-frame arrow_right.png\nwait 0.15\ntap-frame ob_tv_1.png", 70},
    // The switch reorders the ten panels.
    {10, "tap-frame ob_switch_3_off.png", 130},
};

void BM_BusiestStageFrame(benchmark::State& state, const BusyStage* busy) {
    host::Harness harness;
    harness.launch();
    PrivateUserDefault::setValue("is_show_help", false);
    for (int panel = 1; panel <= 10; ++panel) PrivateUserDefault::setIsExistsPanel(panel, true);
    StageManager::getInstance()->setCurrStage(busy->stage);
    lumen::Director::getInstance()->replaceScene(GameScene::sceneWithGameMode(GameMode::Normal));
    harness.step(2);
    host::ScriptRunner runner(harness);
    std::string error;
    // The egg stays held through the timed frames.
    if (!runner.runPart(busy->script, error)) {
        state.SkipWithError(("stage " + std::to_string(busy->stage) + ": " + error).c_str());
        return;
    }
    for (auto _ : state) harness.step();
    state.counters[bench::kPercentOfPhoneFrame] = bench::percentOfPhoneFrame();
}

// Each stage runs for its own number of frames, so every timed frame is a busy one.
const bool registered = [] {
    for (const BusyStage& busy : kBusyStages) {
        benchmark::RegisterBenchmark(("BM_BusiestStageFrame/" + std::to_string(busy.stage)).c_str(),
                                     BM_BusiestStageFrame, &busy)
            ->Iterations(busy.frames)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
