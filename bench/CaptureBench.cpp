// What one picture of the screen costs: the play scene of stage 1 at 640 x 1136, painted alone
// and painted and written as a PNG.
#include <benchmark/benchmark.h>

#include "Harness.h"
#include "Lumen.h"
#include "RasterPainter.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "play/GameMode.h"
#include "play/GameScene.h"

namespace {

void startPlayScene(host::Harness& harness) {
    harness.launch();
    PrivateUserDefault::setValue("is_show_help", false);
    StageManager::getInstance()->setCurrStage(1);
    lumen::Director::getInstance()->replaceScene(GameScene::sceneWithGameMode(GameMode::Normal));
    harness.step(2);
}

void BM_PaintPlayScene(benchmark::State& state) {
    host::Harness harness;
    startPlayScene(harness);
    for (auto _ : state) {
        lumen::RasterPainter painter(640, 1136, 2.f);
        painter.paint(*harness.scene());
        benchmark::DoNotOptimize(painter.pixelAt(0, 0));
    }
}
BENCHMARK(BM_PaintPlayScene)->Unit(benchmark::kMillisecond);

void BM_CapturePlayScene(benchmark::State& state) {
    host::Harness harness;
    startPlayScene(harness);
    const std::string path = harness.dataDir() + "/bench.png";
    for (auto _ : state) benchmark::DoNotOptimize(lumen::renderSceneToPng(path));
}
BENCHMARK(BM_CapturePlayScene)->Unit(benchmark::kMillisecond);

}  // namespace
