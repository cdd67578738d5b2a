// Stage 8 asks the Java side for the compass heading every frame, and for the microphone level
// while it listens: a frame of it with the Java stand-ins answering over JNI.
#include <benchmark/benchmark.h>

#include <string>

#include "Harness.h"
#include "Lumen.h"
#include "PhoneFrameReporter.h"
#include "ScriptRunner.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "platform/NativeInterface.h"
#include "play/GameLayer.h"
#include "play/GameMode.h"
#include "play/GameScene.h"
#include "stages/GameStage8.h"

namespace {

host::HarnessOptions withJava() {
    host::HarnessOptions options;
    options.startJvm = true;
    return options;
}

class ListeningStage8 {
public:
    ListeningStage8() : harness(withJava()), device(harness) {
        harness.launch();
        host::registerDeviceCommands(device);
        std::string error;
        // Facing the front, a quiet room: both reads every frame, nothing else changes.
        if (!device.run("heading 0\nmic 0.5\nmic-permission 1\n", error)) return;
        PrivateUserDefault::setValue("is_show_help", false);
        StageManager::getInstance()->setCurrStage(8);
        StageManager::getInstance()->setisMicPermissionOn(true);
        lumen::Director::getInstance()->replaceScene(
            GameScene::sceneWithGameMode(GameMode::Normal));
        harness.step(2);
        auto* scene = dynamic_cast<GameScene*>(harness.scene());
        stage = scene ? dynamic_cast<GameStage8*>(scene->getGameLayer()->getStage()) : nullptr;
        if (!stage) return;
        stage->closeSilentTouched(nullptr);
        harness.advance(1.f);  // blow detection on
    }

    bool ready() const { return stage && stage->isCompassStarted; }

    host::Harness harness;
    host::ScriptRunner device;
    GameStage8* stage = nullptr;
};

void BM_Stage8ListeningFrame(benchmark::State& state) {
    ListeningStage8 play;
    if (!play.ready()) {
        state.SkipWithError("stage 8 could not be started with the Java side");
        return;
    }
    for (auto _ : state) play.harness.step();
    state.counters[bench::kPercentOfPhoneFrame] = bench::percentOfPhoneFrame();
}
BENCHMARK(BM_Stage8ListeningFrame)->Unit(benchmark::kMicrosecond);

// The two reads alone, as the frame makes them.
void BM_Stage8JavaReads(benchmark::State& state) {
    ListeningStage8 play;
    if (!play.ready()) {
        state.SkipWithError("stage 8 could not be started with the Java side");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(getMagneticHeading());
        benchmark::DoNotOptimize(getAmplitudeEMA());
    }
    state.counters[bench::kPercentOfPhoneFrame] = bench::percentOfPhoneFrame();
}
BENCHMARK(BM_Stage8JavaReads)->Unit(benchmark::kMicrosecond);

}  // namespace
