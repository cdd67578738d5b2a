/*
 * Drives the reusable widgets through simulated touches and frames: buttons, modal layers, frame
 * animations, the grey shader and the meter. Most tests share a fixture that launches the harness,
 * registers small named sprite frames and runs a bare scene. Press, move, release and tap then
 * deliver touches, and step advances actions by whole frames. Colours, scales and callback counts
 * are read between steps, so the number of steps is part of what a test claims. The shader tests
 * build their own harness, one of them with a different asset folder.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/AnimateCreator.h"
#include "core/CommonFunction.h"
#include "core/MenuItemSpriteFrame.h"
#include "core/MeterSprite.h"
#include "core/ModalLayer.h"
#include "core/ShaderFunction.h"

namespace {

const lumen::Color3B kGrey(166, 166, 166);

class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        harness.launch();
        coretest::addFrame("core_btn.png", 80, 40);
        coretest::addFrame("core_btn_on.png", 80, 40);
        coretest::addFrame("core_btn_off.png", 80, 40);
        scene = coretest::runBareScene(harness);
    }

    // A button in a menu at (160, 300), counting its callbacks.
    MenuItemSpriteFrame* addButton(lumen::Node* parent, int* calls) {
        // The callback keeps the raw pointer, so the counter must outlive the last touch sent to
        // the button.
        MenuItemSpriteFrame* button = MenuItemSpriteFrame::create(
            "core_btn.png", "core_btn_on.png", [calls](lumen::RefCounted*) { ++*calls; });
        lumen::Menu* menu = lumen::Menu::create(button);
        // With the menu at the origin, the button's position is also the point to touch.
        menu->setPosition(lumen::Vec2::ZERO);
        button->setPosition(kButtonAt);
        parent->addChild(menu);
        return button;
    }

    static constexpr lumen::Vec2 kButtonAt{160.f, 300.f};
    host::Harness harness;
    lumen::Scene* scene = nullptr;
};

TEST_F(Widgets, HeldButtonIsTintedKeepsItsScaleAndCallsBackOnceOnRelease) {
    int calls = 0;
    MenuItemSpriteFrame* button = addButton(scene, &calls);
    button->setSelectedColor(kGrey);
    button->setScale(0.8f);
    // A colour other than white, so that the release is seen to restore the earlier colour and not
    // a default.
    button->setColor(lumen::Color3B(200, 180, 160));

    harness.press(kButtonAt);
    harness.step(12);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->getColor(), kGrey);
    // No scale ratio was set, so the press leaves the scale alone.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.8f);
    EXPECT_EQ(calls, 0);

    // No step follows, so the callback, the colour and the end of the press action must all come
    // within the release itself.
    harness.release(kButtonAt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(button->getColor(), lumen::Color3B(200, 180, 160));
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.8f);
    EXPECT_EQ(button->getActionByTag(MenuItemSpriteFrame::kPressActionTag), nullptr);
}

TEST_F(Widgets, ButtonWithoutSelectedColorShowsNoTint) {
    int calls = 0;
    MenuItemSpriteFrame* button = addButton(scene, &calls);
    harness.press(kButtonAt);
    harness.step(2);
    EXPECT_EQ(button->getColor(), lumen::Color3B::WHITE);
    // Leaving the button and releasing elsewhere calls nothing back.
    harness.move(lumen::Vec2(10.f, 10.f));
    harness.release(lumen::Vec2(10.f, 10.f));
    // Gives the release animation time to end before the scale is read.
    harness.step(8);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
}

TEST_F(Widgets, DisabledButtonNeitherTintsNorCallsBack) {
    int calls = 0;
    MenuItemSpriteFrame* button = addButton(scene, &calls);
    button->setSelectedColor(kGrey);
    button->setEnabled(false);
    harness.tap(kButtonAt);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->getColor(), lumen::Color3B::WHITE);
    // A disabled button must not even start the press action, whose effect might not show yet.
    EXPECT_EQ(button->getNumberOfRunningActions(), 0);
}

TEST_F(Widgets, APressDuringTheReleaseAnimationKeepsTheFirstRecordedScale) {
    int calls = 0;
    MenuItemSpriteFrame* button = addButton(scene, &calls);
    button->setSelectedScaleRatio(1.5f);
    button->setScale(0.8f);

    harness.press(kButtonAt);
    harness.step(8);  // grown to 1.2
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.2f);
    harness.move(lumen::Vec2(10.f, 10.f));
    harness.release(lumen::Vec2(10.f, 10.f));
    harness.step(3);  // half-way back
    EXPECT_GT(button->getScaleX(), 0.8f);

    // The button is still larger than 0.8 here. If this press recorded the current scale as the
    // resting one, the button would end up too large, so the 0.8 from the first press has to stay
    // in force.
    harness.press(kButtonAt);
    harness.step(3);
    harness.release(kButtonAt);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 0.8f);
}

TEST_F(Widgets, ButtonImagesFollowTheFrameNames) {
    // The third argument chooses the overload: text names the disabled frame, a callable sets the
    // callback.
    MenuItemSpriteFrame* two = MenuItemSpriteFrame::create("core_btn.png", "core_btn_on.png", "");
    EXPECT_NE(two->getNormalImage(), nullptr);
    EXPECT_NE(two->getSelectedImage(), nullptr);
    EXPECT_EQ(two->getDisabledImage(), nullptr);
    MenuItemSpriteFrame* three =
        MenuItemSpriteFrame::create("core_btn.png", "core_btn_on.png", "core_btn_off.png");
    ASSERT_NE(three->getDisabledImage(), nullptr);
    EXPECT_EQ(static_cast<lumen::Sprite*>(three->getDisabledImage())->getFrameName(),
              "core_btn_off.png");
    // A missing frame leaves that state without an image.
    MenuItemSpriteFrame* missing =
        MenuItemSpriteFrame::create("core_btn.png", "no_such_frame.png", lumen::MenuCallback());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSelectedImage(), nullptr);
}

// Receives a member callback and keeps the sender, so the test can tell which button called.
struct Target : lumen::RefCounted {
    void pressed(lumen::RefCounted* sender) { last = sender; }
    lumen::RefCounted* last = nullptr;
};

TEST_F(Widgets, TargetAndSelectorButtonCallsTheMember) {
    Target target;
    MenuItemSpriteFrame* button =
        MenuItemSpriteFrame::create("core_btn.png", "core_btn_on.png", &target, &Target::pressed);
    lumen::Menu* menu = lumen::Menu::create(button);
    menu->setPosition(lumen::Vec2::ZERO);
    button->setPosition(kButtonAt);
    scene->addChild(menu);
    harness.tap(kButtonAt);
    EXPECT_EQ(target.last, button);
}

TEST_F(Widgets, ModalLayerSwallowsTouchesBeneathWhileItsOwnButtonsWork) {
    int below = 0;
    addButton(scene, &below);
    ModalLayer* modal = ModalLayer::create();
    // The high order puts the layer above the button's menu, which was added with the default
    // order.
    scene->addChild(modal, 1000);
    int own = 0;
    MenuItemSpriteFrame* close = MenuItemSpriteFrame::create("core_btn.png", "core_btn_on.png",
                                                             [&own](lumen::RefCounted*) { ++own; });
    lumen::Menu* menu = lumen::Menu::create(close);
    menu->setPosition(lumen::Vec2::ZERO);
    close->setPosition(lumen::Vec2(160.f, 100.f));
    modal->addChild(menu);

    harness.tap(kButtonAt);
    // A point away from both buttons: the layer swallows touches there too, not merely over its
    // content.
    harness.tap(lumen::Vec2(5.f, 560.f));
    EXPECT_EQ(below, 0);
    // The layer must let its own children handle a touch before it swallows it.
    harness.tap(lumen::Vec2(160.f, 100.f));
    EXPECT_EQ(own, 1);

    modal->retain();  // closing drops the tree's last reference
    modal->menuCloseCallBack(nullptr);
    EXPECT_EQ(modal->getParent(), nullptr);
    modal->release();
    // The closed layer must also stop taking touches, or the button beneath would stay blocked.
    harness.tap(kButtonAt);
    EXPECT_EQ(below, 1);
}

TEST_F(Widgets, AModalLayerAboveAnotherBlocksTheFirstOnesButtons) {
    ModalLayer* first = ModalLayer::create();
    scene->addChild(first, 1000);
    int calls = 0;
    addButton(first, &calls);
    // Stacked higher, the empty second layer swallows the touch before the first layer's button
    // sees it.
    scene->addChild(ModalLayer::create(), 1001);
    harness.tap(kButtonAt);
    EXPECT_EQ(calls, 0);
}

TEST_F(Widgets, AnimationsCountUpOrDownAndKeepTheLastFrame) {
    for (int i = 1; i <= 5; ++i)
        coretest::addFrame("core_anim_" + std::to_string(i) + ".png", 10, 10);
    const struct {
        int first, last;
        std::vector<std::string> shown;
    } cases[] = {
        {1,
         5,
         {"core_anim_1.png", "core_anim_2.png", "core_anim_3.png", "core_anim_4.png",
          "core_anim_5.png"}},
        {3, 1, {"core_anim_3.png", "core_anim_2.png", "core_anim_1.png"}},
        {4, 4, {"core_anim_4.png"}},
        // Frames missing from the cache are passed over.
        {4, 7, {"core_anim_4.png", "core_anim_5.png"}},
    };
    for (const auto& c : cases) {
        lumen::Sprite* sprite = lumen::Sprite::create();
        scene->addChild(sprite);
        lumen::Animate* animate =
            AnimateCreator::createAnimate("core_anim_%d.png", c.first, c.last, 0.1f);
        // The duration counts the frames that were found: 4 to 7 loses 6 and 7 and lasts 0.2 s,
        // not 0.4 s.
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.1f * static_cast<float>(c.shown.size()));
        sprite->runAction(animate);
        std::vector<std::string> seen;
        // 60 frames outlast the longest animation, 0.5 s, so the last name seen is the one that
        // stays.
        for (int frame = 0; frame < 60; ++frame) {
            harness.step(1);
            // A name is noted when it changes, so seen holds the order of the frames and not how
            // long they were shown.
            if (seen.empty() || seen.back() != sprite->getFrameName())
                seen.push_back(sprite->getFrameName());
        }
        EXPECT_EQ(seen, c.shown) << c.first << " to " << c.last;
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    }
}

TEST_F(Widgets, SetNodeFrameNameShowsTheFrameOnTheNextFrame) {
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName("core_btn.png");
    scene->addChild(sprite);
    // The frame is applied during the next step, so the check waits for it. The calls with a null
    // node and a null name that follow must be ignored and must not disturb the pending change.
    CommonFunction::setNodeFrameName(sprite, "core_btn_on.png");
    CommonFunction::setNodeFrameName(static_cast<lumen::Node*>(nullptr), "core_btn_on.png");
    CommonFunction::setNodeFrameName(sprite, nullptr);
    harness.step(1);
    EXPECT_EQ(sprite->getFrameName(), "core_btn_on.png");

    MenuItemSpriteFrame* button = MenuItemSpriteFrame::create("core_btn.png", "core_btn.png", "");
    scene->addChild(lumen::Menu::create(button));
    // On a button both the normal and the selected image are replaced, so holding it does not
    // bring back the old frame.
    CommonFunction::setNodeFrameName(button, "core_btn_off.png");
    harness.step(1);
    EXPECT_EQ(static_cast<lumen::Sprite*>(button->getNormalImage())->getFrameName(),
              "core_btn_off.png");
    EXPECT_EQ(static_cast<lumen::Sprite*>(button->getSelectedImage())->getFrameName(),
              "core_btn_off.png");

    ShaderFunction::graySprite(nullptr);
}

TEST(GraySprite, BindsLinksAndUpdatesTheGreyProgramThenSetsIt) {
    host::Harness harness;  // the build's stand-in assets, "gray.vsh" and "gray.fsh" among them
    coretest::addFrame("core_btn.png", 40, 20);
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName("core_btn.png");
    ShaderFunction::graySprite(sprite);
    const lumen::ShaderProgram* program = sprite->getShaderProgram();
    ASSERT_NE(program, nullptr);
    // Order matters in OpenGL: attribute locations take effect when the program is linked, so the
    // binds come first, and uniform locations are known after linking, so their update comes last.
    EXPECT_EQ(program->getOperations(),
              (std::vector<std::string>{"bind a_position 0", "bind a_color 1", "bind a_texCoord 2",
                                        "link", "update uniforms"}));
    EXPECT_TRUE(program->isLinked());
    EXPECT_TRUE(program->drawsGrey());
    for (const char* attribute : {"a_position", "a_color", "a_texCoord"})
        EXPECT_NE(program->getVertexSource().find(attribute), std::string::npos) << attribute;
}

TEST(GraySprite, LeavesTheSpriteAloneWithoutTheShaderFiles) {
    host::HarnessOptions options;
    options.assetRoot = "/nonexistent-assets";
    host::Harness harness(options);
    coretest::addFrame("core_btn.png", 40, 20);
    lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName("core_btn.png");
    lumen::ShaderProgram* own = lumen::ShaderProgram::create("v", "f");
    // With a program of its own, the sprite shows whether a failed load replaces or clears it.
    sprite->setShaderProgram(own);
    ShaderFunction::graySprite(sprite);
    EXPECT_EQ(sprite->getShaderProgram(), own);
}

TEST_F(Widgets, MeterFillsFromTheLeftClampedToTheRange) {
    coretest::addFrame("core_meter.png", 120, 20);
    coretest::addFrame("core_meter_bar.png", 110, 12);
    MeterSprite* meter = MeterSprite::create("core_meter.png", "core_meter_bar.png");
    ASSERT_NE(meter, nullptr);
    lumen::ProgressBar* bar = meter->getProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), lumen::ProgressBar::Type::BAR);
    // Midpoint x 0 with change rate (1, 0) fills from the left and leaves the height alone; (60,
    // 10) is the centre of the 120 x 20 background.
    EXPECT_EQ(bar->getMidpoint(), lumen::Vec2(0.f, 0.f));
    EXPECT_EQ(bar->getBarChangeRate(), lumen::Vec2(1.f, 0.f));
    EXPECT_EQ(bar->getPosition(), lumen::Vec2(60.f, 10.f));
    EXPECT_FLOAT_EQ(meter->getPercentage(), 100.f);

    const struct {
        float set, shown;
    } cases[] = {{-5.f, 0.f}, {150.f, 100.f}, {42.5f, 42.5f}, {0.f, 0.f}, {100.f, 100.f}};
    // Out-of-range values are held at the nearer end: -5 shows 0 and 150 shows 100.
    for (const auto& c : cases) {
        meter->setPercentage(c.set);
        EXPECT_FLOAT_EQ(meter->getPercentage(), c.shown) << c.set;
    }

    // Creation gives null when either name is null or the bar's frame is unknown, so callers have
    // to check the result.
    EXPECT_EQ(MeterSprite::create(nullptr, "core_meter_bar.png"), nullptr);
    EXPECT_EQ(MeterSprite::create("core_meter.png", nullptr), nullptr);
    EXPECT_EQ(MeterSprite::create("core_meter.png", "no_such_bar.png"), nullptr);
}

}  // namespace
