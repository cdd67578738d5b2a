#pragma once
// A play scene of a chosen stage, run headless from a fresh install.
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameMode.h"
#include "GameScene.h"
#include "Harness.h"
#include "ItemSprite.h"
#include "ObjectSprite.h"
#include "PrivateUserDefault.h"
#include "RoomStage.h"
#include "StageManager.h"

namespace stagetest {

// A screen for the construction tables: the view's frame in pixels and what the stage takes
// from it.
struct Shape {
    const char* name;
    float frameWidth, frameHeight;
    float winHeight;
    float baseScale;
};

// The tall phone and a tablet, named for test names.
inline std::vector<Shape> tableShapes() {
    return {Shape{"Tall", 640.f, 1136.f, 568.f, 1.f},
            Shape{"Tablet", 768.f, 1024.f, 427.f, 427.f / 568.f}};
}

inline host::HarnessOptions optionsForFrame(float width, float height) {
    host::HarnessOptions options;
    options.frameWidth = width;
    options.frameHeight = height;
    return options;
}

class PlayScene {
public:
    explicit PlayScene(int stageNumber, const host::HarnessOptions& options = {})
        : harness(options) {
        harness.launch();
        // The first play's help overlay would pause the director.
        PrivateUserDefault::setValue("is_show_help", false);
        StageManager::getInstance()->setCurrStage(stageNumber);
    }

    // Builds and runs the play scene; false when it could not be built.
    bool start() {
        GameScene* next = GameScene::sceneWithGameMode(GameMode::Normal);
        if (!next) return false;
        lumen::Director::getInstance()->replaceScene(next);
        harness.step(2);
        return scene() == next;
    }

    GameScene* scene() const { return dynamic_cast<GameScene*>(harness.scene()); }
    RoomStage* stage() const {
        GameScene* s = scene();
        GameLayer* host = s ? s->getGameLayer() : nullptr;
        return host ? dynamic_cast<RoomStage*>(host->getStage()) : nullptr;
    }
    template <class T>
    T* stageAs() const {
        return dynamic_cast<T*>(stage());
    }

    // A touchable item of the kind, added to the stage's child with the tag.
    ItemSprite* addItem(GItemType type, int roomTag, const lumen::Vec2& position,
                        std::vector<ObjectSprite*> targets = {}) {
        ItemSprite* item = ItemSprite::create(roomTag, type, true, false, std::move(targets));
        if (!item) return nullptr;
        item->setPosition(position);
        stage()->getChildByTag(roomTag)->addChild(item, 15);
        return item;
    }

    // Opens the pop-up on the item, closes it and waits for the flight into the box.
    void collect(ItemSprite* item) {
        stage()->showItemPopUp(true, item);
        harness.advance(0.8f);
        harness.tapNode(closeButton());
        harness.advance(0.6f);
    }

    lumen::Node* popUpNode(int offset) const {
        const int t = stage()->getParams().itemPopUpTag;
        if (offset <= 1) return stage()->getChildByTag(t + offset);
        lumen::Node* board = stage()->getChildByTag(t + 1);
        return board ? board->getChildByTag(t + offset) : nullptr;
    }
    lumen::Node* closeButton() const {
        lumen::Node* menu = popUpNode(4);
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }

    int effectCount(const std::string& file) const {
        int count = 0;
        for (const auto& effect : harness.audio().getEffects()) {
            if (effect.file == file) count += 1;
        }
        return count;
    }

    host::Harness harness;
};

}  // namespace stagetest
