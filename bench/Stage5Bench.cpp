// The game's heaviest frame: stage 5's rain of 500 decoys and the panel, each eased down by its
// own action and each with its own swallowing touch listener over the room's objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "Harness.h"
#include "Lumen.h"
#include "PhoneFrameReporter.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "play/GameLayer.h"
#include "play/GameMode.h"
#include "play/GameScene.h"
#include "stages/GameStage5.h"

namespace {

class Stage5Rain {
public:
    Stage5Rain() {
        harness.launch();
        PrivateUserDefault::setValue("is_show_help", false);
        StageManager::getInstance()->setCurrStage(5);
        lumen::Director::getInstance()->replaceScene(
            GameScene::sceneWithGameMode(GameMode::Normal));
        harness.step(2);
        auto* scene = dynamic_cast<GameScene*>(harness.scene());
        stage = scene ? dynamic_cast<GameStage5*>(scene->getGameLayer()->getStage()) : nullptr;
        if (!stage) return;
        float shortest = 1e9f;
        for (ItemSprite* key : stage->fallingKeys) {
            starts.push_back(key->getPosition());
            const float fall = key->getPosition().distance(key->restPosition);
            if (fall < shortest) {
                shortest = fall;
                firstToLand = key;
            }
        }
        if (stage->panel) panelStart = stage->panel->getPosition();
        // The player's tap on the real key starts it.
        harness.tapNode(stage->keyItem);
    }

    bool ready() const { return stage && stage->keysDropped; }
    // Restarting at the first landing keeps all of them moving in every timed frame.
    bool landed() const { return firstToLand->getNumberOfRunningActions() == 0; }

    // Everything back above the room and falling again.
    void restart() {
        for (size_t i = 0; i < starts.size(); ++i) {
            stage->fallingKeys[i]->stopAllActions();
            stage->fallingKeys[i]->setPosition(starts[i]);
        }
        if (stage->panel) {
            stage->panel->stopAllActions();
            stage->panel->setPosition(panelStart);
        }
        stage->dropKeys();
    }

    host::Harness harness;
    GameStage5* stage = nullptr;
    ItemSprite* firstToLand = nullptr;
    std::vector<lumen::Vec2> starts;
    lumen::Vec2 panelStart;
};

void BM_Stage5RainFrame(benchmark::State& state) {
    Stage5Rain rain;
    if (!rain.ready()) {
        state.SkipWithError("stage 5 could not be started");
        return;
    }
    for (auto _ : state) {
        if (rain.landed()) {
            state.PauseTiming();
            rain.restart();
            state.ResumeTiming();
        }
        rain.harness.step();
    }
    state.counters[bench::kPercentOfPhoneFrame] = bench::percentOfPhoneFrame();
}
BENCHMARK(BM_Stage5RainFrame)->Unit(benchmark::kMicrosecond);

// A touch on the bare wall above the fallen keys: nothing claims it, so every listener is asked.
void BM_Stage5TouchInTheRain(benchmark::State& state) {
    Stage5Rain rain;
    if (!rain.ready()) {
        state.SkipWithError("stage 5 could not be started");
        return;
    }
    rain.harness.advance(1.f);  // all landed
    const lumen::Size win = rain.stage->winSize;
    const lumen::Vec2 emptyWall(0.1f * win.width, 0.75f * win.height);
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    for (auto _ : state) {
        hub->dispatchTouchBegan(0, emptyWall);
        hub->dispatchTouchEnded(0, emptyWall);
    }
    state.counters["listeners"] = static_cast<double>(hub->getListenerCount());
}
BENCHMARK(BM_Stage5TouchInTheRain)->Unit(benchmark::kMicrosecond);

}  // namespace
