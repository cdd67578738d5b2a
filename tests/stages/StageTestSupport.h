#pragma once
// A play scene of a chosen stage, run headless from a fresh install.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Harness.h"
#include "Lumen.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "play/GameMode.h"
#include "play/GameScene.h"
#include "stages/RoomStage.h"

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

inline std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
    return info.param.name;
}

// What the tables' positions are worked out from: the window in points and the stage's scale.
struct Geometry {
    float w, h, bs;
};

// The stage's window height and scale are the shape's; its geometry on the 320-point width.
inline void expectWindow(const RoomStage* stage, const Shape& shape) {
    ASSERT_NEAR(stage->winSize.height, shape.winHeight, 0.01f);
    ASSERT_NEAR(stage->baseScale, shape.baseScale, 1e-4f);
}
inline Geometry geometryOf(const RoomStage* stage) {
    return Geometry{320.f, stage->winSize.height, stage->baseScale};
}

// The node at the first depth tags of the path from the root; null where a tag is missing.
inline lumen::Node* nodeAt(lumen::Node* from, const std::vector<int>& path, size_t depth) {
    for (size_t i = 0; i < depth && from; ++i) from = from->getChildByTag(path[i]);
    return from;
}

// One node of a construction table as found, and what its row says of it; a column a table
// leaves out stays unchecked.
struct BuiltNode {
    const lumen::Node* node = nullptr;
    const lumen::Node* parent = nullptr;
    std::optional<int> tag;
    std::optional<int> z;
    std::string frameOrClass;              // a sprite's frame, or the class of any other node
    bool buttonByImage = false;            // a button's normal image's frame instead of its class
    std::optional<lumen::Size> plainSize;  // the content size of a node that is not a sprite
    lumen::Vec2 anchor;
    lumen::Vec2 position;
    float scale = 1.f;
    bool scaleOnX = false;  // the scale read on the x axis; else on y
    std::optional<float> rotation;
    bool visible = true;
};

// The node at the path from the root, its parent the node one tag up and its tag the last one.
inline BuiltNode builtAt(lumen::Node* root, const std::vector<int>& path) {
    BuiltNode built;
    built.node = nodeAt(root, path, path.size());
    built.parent = nodeAt(root, path, path.size() - 1);
    built.tag = path.back();
    return built;
}

// Fails fatally on a missing node: wrap it in ASSERT_NO_FATAL_FAILURE to stop the test there.
inline void expectBuilt(const std::string& name, const BuiltNode& built) {
    SCOPED_TRACE(name);
    const lumen::Node* node = built.node;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), built.parent);
    if (built.tag) {
        EXPECT_EQ(node->getTag(), *built.tag);
    }
    if (built.z) {
        EXPECT_EQ(node->getLocalZOrder(), *built.z);
    }
    const auto* button = dynamic_cast<const lumen::SpriteMenuItem*>(node);
    if (built.buttonByImage && button) {
        const auto* image = dynamic_cast<const lumen::Sprite*>(button->getNormalImage());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getFrameName(), built.frameOrClass);
    } else if (const auto* sprite = dynamic_cast<const lumen::Sprite*>(node)) {
        EXPECT_EQ(sprite->getFrameName(), built.frameOrClass);
    } else {
        EXPECT_EQ(std::string(node->getClassName()), built.frameOrClass);
        if (built.plainSize) {
            EXPECT_EQ(node->getContentSize(), *built.plainSize);
        }
    }
    EXPECT_EQ(node->getAnchorPoint(), built.anchor);
    EXPECT_NEAR(node->getPositionX(), built.position.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), built.position.y, 1e-3f);
    EXPECT_FLOAT_EQ(built.scaleOnX ? node->getScaleX() : node->getScaleY(), built.scale);
    if (built.rotation) {
        EXPECT_FLOAT_EQ(node->getRotation(), *built.rotation);
    }
    EXPECT_EQ(node->isVisible(), built.visible);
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
        closePopUp();
    }

    // Waits for the pop-up to open, closes it and waits for what follows the close; false when
    // the tap missed the close button.
    bool closePopUp() {
        harness.advance(0.8f);
        const bool closed = harness.tapNode(closeButton());
        harness.advance(0.6f);
        return closed;
    }

    // Taps the arrow and waits out the rooms' slide.
    void tapArrow(lumen::Menu* menu, float wait = 0.15f) {
        harness.tapNode(menu->getChildren().front());
        harness.advance(wait);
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
