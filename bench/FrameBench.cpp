// Per-frame costs of the paths the game runs every frame: a play scene's frame, touch dispatch
// through many swallowing listeners (stage 5 shows 500 decoy keys), and many running actions.
#include <benchmark/benchmark.h>

#include "Harness.h"
#include "Lumen.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "play/GameMode.h"
#include "play/GameScene.h"

namespace {

// The argument is the stage number. One scene keeps running through the whole loop, so game time
// moves on by a frame with each iteration.
void BM_PlaySceneFrame(benchmark::State& state) {
    host::Harness harness;
    harness.launch();
    PrivateUserDefault::setValue("is_show_help", false);
    StageManager::getInstance()->setCurrStage(static_cast<int>(state.range(0)));
    lumen::Director::getInstance()->replaceScene(GameScene::sceneWithGameMode(GameMode::Normal));
    // Stepped outside the loop, so the change of scene stays out of the measured time.
    harness.step(2);
    for (auto _ : state) harness.step();
}
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(5);

// Sprites in a grid, each claiming touches inside its own box, as the room objects do.
lumen::Scene* sceneOfListeningSprites(int count) {
    // The frame must be in the cache before the loop below looks it up by name.
    auto* cache = lumen::SpriteFrameCache::getInstance();
    cache->addSpriteFrame(lumen::SpriteFrame::create("bench.png", "bench.png", {20, 20}),
                          "bench.png");
    lumen::Scene* scene = lumen::Scene::create();
    for (int i = 0; i < count; ++i) {
        lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName("bench.png");
        // Thirty to a row: sprite 0 sits at (10, 10), sprite 31 at (20, 20), sprite 499 at (200,
        // 170). Frames are 20 points wide on a 10-point grid, so neighbouring boxes overlap.
        sprite->setPosition(10.f + (i % 30) * 10.f, 10.f + (i / 30) * 10.f);
        auto* listener = lumen::TouchOneByOneListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [sprite](lumen::Touch* touch, lumen::Event*) {
            // In the sprite's own space the box starts at (0, 0), wherever the sprite stands.
            const lumen::Vec2 p = sprite->convertToNodeSpace(touch->getLocation());
            const lumen::Size s = sprite->getContentSize();
            return lumen::Rect(0, 0, s.width, s.height).containsPoint(p);
        };
        lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                         sprite);
        scene->addChild(sprite);
    }
    return scene;
}

void BM_TouchThroughManyListeners(benchmark::State& state) {
    host::Harness harness;
    harness.createView();
    lumen::Director::getInstance()->runWithScene(
        sceneOfListeningSprites(static_cast<int>(state.range(0))));
    harness.step();
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    // The height keeps it clear: even with 500 sprites the top row is at y = 170.
    const lumen::Vec2 nowhere(310, 560);  // no sprite claims it: every listener is asked
    for (auto _ : state) {
        // Began and ended share touch id 0, so no finger stays down between iterations.
        hub->dispatchTouchBegan(0, nowhere);
        hub->dispatchTouchEnded(0, nowhere);
    }
}
BENCHMARK(BM_TouchThroughManyListeners)->Arg(50)->Arg(500);

void BM_RunningActions(benchmark::State& state) {
    host::Harness harness;
    harness.createView();
    lumen::Scene* scene = lumen::Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        lumen::Node* node = lumen::Node::create();
        // One round lasts 0.5 + 0.1 + 0.5 = 1.1 seconds and its moves cancel out (+10, then -10),
        // so nodes don't drift and the load stays constant however long the loop runs.
        node->runAction(lumen::RepeatForever::create(lumen::Sequence::create(
            {lumen::MoveBy::create(0.5f, {10, 0}), lumen::DelayTime::create(0.1f),
             lumen::MoveBy::create(0.5f, {-10, 0})})));
        scene->addChild(node);
    }
    lumen::Director::getInstance()->runWithScene(scene);
    for (auto _ : state) harness.step();
}
BENCHMARK(BM_RunningActions)->Arg(1000);

}  // namespace
