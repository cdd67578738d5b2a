// Engine costs that grow with the size of a room: a touch through the swallowing listeners of
// hundreds of objects (stage 5 rains 500 decoys), and taking a large subtree down.
#include <benchmark/benchmark.h>

#include "Harness.h"
#include "Lumen.h"

namespace {

constexpr int kRoomListeners = 505;

// A sprite that claims (and swallows) touches inside its own box, as a room object does.
lumen::Sprite* listeningSprite(const lumen::Vec2& position) {
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName("engine_bench.png");
    sprite->setPosition(position);
    auto* listener = lumen::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [sprite](lumen::Touch* touch, lumen::Event*) {
        const lumen::Vec2 p = sprite->convertToNodeSpace(touch->getLocation());
        const lumen::Size s = sprite->getContentSize();
        return lumen::Rect(0, 0, s.width, s.height).containsPoint(p);
    };
    listener->onTouchMoved = [sprite](lumen::Touch* touch, lumen::Event*) {
        sprite->setPosition(sprite->getPosition() + touch->getDelta());
    };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(listener,
                                                                                     sprite);
    return sprite;
}

// Listening sprites on a grid of 10-point cells, within 300 x 170 points from (10, 10).
void runRoom(host::Harness& harness, int count) {
    harness.createView();
    lumen::SpriteFrameCache::getInstance()->addSpriteFrame(
        lumen::SpriteFrame::create("engine_bench.png", "engine_bench.png", {20, 20}),
        "engine_bench.png");
    lumen::Scene* scene = lumen::Scene::create();
    for (int i = 0; i < count; ++i)
        scene->addChild(listeningSprite({10.f + (i % 30) * 10.f, 10.f + (i / 30) * 10.f}));
    lumen::Director::getInstance()->runWithScene(scene);
    harness.step();
}

// Nobody claims it: every listener is asked, front to back.
void BM_TapAskingEverySwallowingListener(benchmark::State& state) {
    host::Harness harness;
    runRoom(harness, static_cast<int>(state.range(0)));
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    const lumen::Vec2 nowhere(310, 560);
    for (auto _ : state) {
        hub->dispatchTouchBegan(0, nowhere);
        hub->dispatchTouchEnded(0, nowhere);
    }
}
BENCHMARK(BM_TapAskingEverySwallowingListener)->Arg(kRoomListeners);

// One move of a finger that the front-most sprite claimed: the moves of a drag.
void BM_DragMoveThroughSwallowingListeners(benchmark::State& state) {
    host::Harness harness;
    runRoom(harness, static_cast<int>(state.range(0)));
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    lumen::Vec2 at(20, 20);
    hub->dispatchTouchBegan(0, at);
    float step = 0.5f;
    for (auto _ : state) {
        at.x += step;
        step = -step;
        hub->dispatchTouchMoved(0, at);
    }
    hub->dispatchTouchEnded(0, at);
}
BENCHMARK(BM_DragMoveThroughSwallowingListeners)->Arg(kRoomListeners);

// A subtree whose every node has a timer, an action and a listener, removed with cleanup.
void BM_RemoveSubtree(benchmark::State& state) {
    host::Harness harness;
    harness.createView();
    lumen::Scene* scene = lumen::Scene::create();
    lumen::Director::getInstance()->runWithScene(scene);
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    for (auto _ : state) {
        state.PauseTiming();
        lumen::Node* root = lumen::Node::create();
        scene->addChild(root);
        for (int i = 0; i < state.range(0); ++i) {
            lumen::Node* node = lumen::Node::create();
            root->addChild(node);
            node->schedule([](float) {}, 1.f, "tick");
            node->runAction(lumen::RepeatForever::create(lumen::DelayTime::create(1.f)));
            auto* listener = lumen::TouchOneByOneListener::create();
            listener->onTouchBegan = [](lumen::Touch*, lumen::Event*) { return false; };
            hub->addListenerWithSceneGraphPriority(listener, node);
        }
        harness.step();
        state.ResumeTiming();
        root->removeFromParent();
        harness.step();  // the pool lets the nodes go
    }
}
BENCHMARK(BM_RemoveSubtree)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
