#pragma once
// A play scene for one stage, with a layer of the test's own room objects in front of the
// stage's rooms, and a probe behind everything that records the touches nobody claimed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "Lumen.h"
#include "core/GameViewHelper.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "play/GameMode.h"
#include "play/GameScene.h"
#include "stages/RoomStage.h"

namespace objecttest {

class ObjectStageTest : public ::testing::Test {
protected:
    explicit ObjectStageTest(const host::HarnessOptions& options = host::HarnessOptions())
        : harness(options) {}

    void SetUp() override { harness.launch(); }

    void TearDown() override {
        lumen::SystemSeam::setLocalHour(-1);
        if (probeListener) probeListener->release();
    }

    // Runs the play scene of the stage and puts the test room (tag 77) in front of its rooms.
    void enterStage(int number) {
        StageManager::getInstance()->setCurrStage(number);
        PrivateUserDefault::setValue("is_show_help", false);
        scene = GameScene::sceneWithGameMode(GameMode::Normal);
        ASSERT_NE(scene, nullptr);
        lumen::Director::getInstance()->replaceScene(scene);
        harness.step(2);
        ASSERT_NE(scene->getGameLayer(), nullptr);
        stage = dynamic_cast<RoomStage*>(scene->getGameLayer()->getStage());
        ASSERT_NE(stage, nullptr);
        stage->inputEnabled = true;
        // The stage's own rooms go far below the screen so only the test's objects are hit.
        for (lumen::Layer* own : stage->rooms) own->setPositionY(-5000.f);
        room = lumen::Layer::create();
        room->setPosition(0.f, 0.f);
        stage->addChild(room, 500, kRoomTag);
        addProbe();
    }

    ObjectSprite* place(GObjectType type, const lumen::Vec2& position,
                        ItemSprite* attached = nullptr) {
        ObjectSprite* object = ObjectSprite::create(kRoomTag, type, true, false, attached);
        EXPECT_NE(object, nullptr);
        if (!object) return nullptr;
        object->setPosition(position);
        room->addChild(object);
        return object;
    }

    ItemSprite* makeItem(GItemType type) {
        return ItemSprite::create(kRoomTag, type, true, false, {});
    }

    // Touches that reached the probe, behind every object and the stage.
    int probeHits() const { return probeCount; }

    static lumen::Vec2 centreOf(const lumen::Node* node) {
        return host::Harness::worldCentre(node);
    }

    int effectCount(const std::string& file) const {
        const auto& effects = harness.audio().getEffects();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [&](const auto& e) { return e.file == file; }));
    }

    // A press and release at one point in the same frame gap, as a quick tap.
    void tapAt(const lumen::Vec2& point) { harness.tap(point); }

    static constexpr int kRoomTag = 77;
    host::Harness harness;
    GameScene* scene = nullptr;
    RoomStage* stage = nullptr;
    lumen::Layer* room = nullptr;

private:
    void addProbe() {
        probeListener = lumen::TouchOneByOneListener::create();
        probeListener->retain();
        probeListener->setSwallowTouches(false);
        probeListener->onTouchBegan = [this](lumen::Touch*, lumen::Event*) {
            ++probeCount;
            return false;
        };
        lumen::Director::getInstance()->getEventHub()->addListenerWithFixedPriority(probeListener,
                                                                                    100);
    }

    lumen::TouchOneByOneListener* probeListener = nullptr;
    int probeCount = 0;
};

}  // namespace objecttest
