// The numbered light and the one-shot explosion.
#include "object_fixture.h"
#include "objects/ExplosionSprite.h"
#include "objects/LightSprite.h"

namespace {

using objecttest::ObjectStageTest;
using EffectSpriteTest = ObjectStageTest;

constexpr const char* kOff = "ob_switch_1_off.png";
constexpr const char* kOn = "ob_switch_1_on.png";

TEST_F(EffectSpriteTest, LightIsOnWithItsNumberOnlyForTheNumberThatLightsIt) {
    const struct {
        int number, litNumber;
        // The 0, 0 row shows that zero is a number like the others and not a mark for "no number":
        // the light still comes on.
        bool lit;
    } rows[] = {{3, 3, true}, {3, 4, false}, {0, 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.number << " lit by " << row.litNumber);
        LightSprite* light = LightSprite::create(kOff, kOn, row.number, row.litNumber);
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->getFrameName(), row.lit ? kOn : kOff);
        EXPECT_EQ(light->isLit, row.lit);
        ASSERT_NE(light->numberLabel, nullptr);
        EXPECT_EQ(light->numberLabel->isVisible(), row.lit);
        // The text is set for an unlit light too; only the label's visibility depends on the
        // match.
        EXPECT_EQ(light->numberLabel->getString(), std::to_string(row.number));
    }
}

TEST_F(EffectSpriteTest, LightLabelSitsLowOnTheLightAndGoingOffKeepsTheFlag) {
    LightSprite* light = LightSprite::create(kOff, kOn, 7, 7);
    ASSERT_NE(light, nullptr);
    const lumen::Size content = light->getContentSize();
    // A fifth of the way up and centred across, measured from the light's own content size, so the
    // label follows if the picture changes size.
    EXPECT_EQ(light->numberLabel->getPosition(),
              lumen::Vec2(0.5f * content.width, 0.2f * content.height));
    EXPECT_EQ(light->numberLabel->getAnchorPoint(), lumen::Vec2(0.5f, 0.5f)) << "centred there";
    EXPECT_EQ(light->numberLabel->getFontFile(), "Montserrat-Regular.otf");
    EXPECT_FLOAT_EQ(light->numberLabel->getFontSize(), 17.f);
    EXPECT_EQ(light->numberLabel->getTextColor(), lumen::Color4B(41, 41, 41, 255));

    // The number stays 7, so lightSwitch now finds 7 against 8 and shows the light as off. isLit
    // keeps the true it got at creation, so after a later switch the frame and the label tell the
    // state, not the flag.
    light->litNumber = 8;
    light->lightSwitch();
    EXPECT_EQ(light->getFrameName(), kOff);
    EXPECT_FALSE(light->numberLabel->isVisible());
    EXPECT_TRUE(light->isLit);
}

TEST_F(EffectSpriteTest, LightWithoutItsOffFrameIsNotMade) {
    // A missing off picture gives null instead of a half-made light, so whoever calls create has
    // to check the result.
    EXPECT_EQ(LightSprite::create("no_such_light.png", kOn, 1, 1), nullptr);
}

TEST_F(EffectSpriteTest, ExplosionFlashesPlaysItsFramesAndIsTransparentAfterNineTenths) {
    enterStage(1);
    ExplosionSprite* explosion = ExplosionSprite::create();
    ASSERT_NE(explosion, nullptr);
    // Tinted before the first step so that the white seen below must come from the explosion's own
    // flash and not from a default colour.
    explosion->setColor(lumen::Color3B(10, 20, 30));
    room->addChild(explosion);
    // Counted in frames of 1/60 s from the one it was made in.
    harness.step(1);
    EXPECT_EQ(explosion->getColor(), lumen::Color3B::WHITE);
    // 1 + 27 = 28 frames, and 28 / 60 is about 0.47 s.
    harness.step(27);  // 0.47 s
    EXPECT_EQ(explosion->getFrameName(), "main_effect_5.png");
    harness.step(23);  // 0.85 s: the last frame, fading
    EXPECT_EQ(explosion->getFrameName(), "main_effect_8.png");
    // Strictly between the two ends, which shows the fade has begun but not finished at frame 51.
    EXPECT_GT(explosion->getOpacity(), 0);
    EXPECT_LT(explosion->getOpacity(), 255);
    harness.step(3);  // 0.9 s
    EXPECT_EQ(explosion->getOpacity(), 0);
    // It stays where it is, invisible.
    harness.advance(1.f);
    // It does not remove itself when done, so it remains a child of the room until something else
    // takes it out.
    EXPECT_EQ(explosion->getParent(), room);
}

}  // namespace
