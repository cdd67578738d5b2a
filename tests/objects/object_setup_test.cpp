// The parts each kind is built with.
#include "object_fixture.h"

namespace {

// Checks the parts create builds into an object: their frames, positions, visibility and tags.
// Each test sets the current stage first and then makes objects through this helper, which does
// not add them to a parent. The screen is shortened so that scaled and unscaled heights differ,
// which the placement of the book's cover depends on.
ObjectSprite* make(GObjectType type) { return ObjectSprite::create(1, type, true, false, nullptr); }

host::HarnessOptions shortScreen() {
    host::HarnessOptions options;
    // The width keeps the harness default; the height alone brings the scale below 1.
    options.frameHeight = 960.f;
    return options;
}

class ObjectSetupTest : public objecttest::ObjectStageTest {
protected:
    ObjectSetupTest() : ObjectStageTest(shortScreen()) {}
};

TEST_F(ObjectSetupTest, BookOfStageOneShowsOnlyItsCoverPlacedByTheScaledHeight) {
    StageManager::getInstance()->setCurrStage(1);
    ObjectSprite* book = make(GObjectType::Book);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getOpacity(), 0);
    // With cascading on, the book's own opacity of 0 would hide the cover as well, since the cover
    // is its child.
    EXPECT_FALSE(book->isCascadeOpacityEnabled());
    lumen::Sprite* cover = book->partSprites[0];
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(book->getChildByTag(100), cover);
    EXPECT_EQ(cover->getLocalZOrder(), 100);
    EXPECT_EQ(cover->getFrameName(), "ob_book.png");
    EXPECT_FLOAT_EQ(cover->getPositionX(), book->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(cover->getPositionY(), book->getBoundingBox().size.height * 0.5f);
    // Guards the height used above: at a scale of 0.845 a content height of 100 puts the cover at
    // about 42, not 50. Placing it by the unscaled height would fail here.
    EXPECT_LT(cover->getPositionY(), book->getContentSize().height * 0.5f);
    EXPECT_EQ(book->coverHome, cover->getPosition());

    StageManager::getInstance()->setCurrStage(3);
    ObjectSprite* plainBook = make(GObjectType::Book);
    EXPECT_EQ(plainBook->partSprites[0], nullptr);
    EXPECT_EQ(plainBook->getOpacity(), 255);
}

TEST_F(ObjectSetupTest, CalculatorKeysDisplayAndEqualsKey) {
    StageManager::getInstance()->setCurrStage(4);
    ObjectSprite* calculator = make(GObjectType::Calculator);
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->displayLabel->getString(), "0");
    // Anchored at its right edge, so a longer number grows to the left.
    EXPECT_EQ(calculator->displayLabel->getAnchorPoint(), lumen::Vec2(1.f, 0.5f));
    EXPECT_FALSE(calculator->equalsLabel->isVisible());
    ASSERT_EQ(calculator->calcKeys.size(), 15u);
    // Listed row by row, five to a row. Digits carry their own value and operators a negative tag,
    // but 0 occurs three times, so that tag alone does not identify a key.
    const int tags[15] = {7, 8, 9, -1, -2, 4, 5, 6, -3, 0, 1, 2, 3, 0, 0};
    int visible = 0;
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(calculator->calcKeys[i]->getTag(), tags[i]) << i;
        if (calculator->calcKeys[i]->isVisible()) ++visible;
    }
    EXPECT_EQ(visible, 13);
    EXPECT_FALSE(calculator->calcKeys[9]->isEnabled());
    EXPECT_FALSE(calculator->calcKeys[14]->isEnabled());
    // Row 2 column 4 is plus, row 1 column 4 minus: laid out in three rows of five.
    const lumen::MenuItem* plus = calculator->calcKeys[8];
    const lumen::MenuItem* minus = calculator->calcKeys[3];
    EXPECT_FLOAT_EQ(plus->getPositionX(), minus->getPositionX());
    EXPECT_LT(plus->getPositionY(), minus->getPositionY());
    // The equals key is a part sprite and not one of the fifteen menu items, so it has to be
    // checked separately.
    lumen::Sprite* equalsKey = calculator->partSprites[0];
    ASSERT_NE(equalsKey, nullptr);
    EXPECT_EQ(equalsKey->getFrameName(), "ob_calculator_btn_5.png");
    EXPECT_EQ(equalsKey->getPosition(), lumen::Vec2(251.5f, 15.f));
}

TEST_F(ObjectSetupTest, PartsPlacedFromPicturePixels) {
    StageManager::getInstance()->setCurrStage(6);
    ObjectSprite* meter = make(GObjectType::Meter);
    // The knobs step down one row per column, matching the start values 1, 2, 3.
    EXPECT_EQ(meter->meterKnobs[0]->getPosition(), lumen::Vec2(29.f, 107.5f));
    EXPECT_EQ(meter->meterKnobs[1]->getPosition(), lumen::Vec2(75.f, 64.f));
    EXPECT_EQ(meter->meterKnobs[2]->getPosition(), lumen::Vec2(120.5f, 20.f));

    ObjectSprite* cabinet = make(GObjectType::Cabinet);
    EXPECT_FLOAT_EQ(cabinet->partSprites[0]->getPositionY(), cabinet->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(cabinet->partSprites[1]->getPositionY(), 30.f);
    EXPECT_FLOAT_EQ(cabinet->partSprites[2]->getPositionY(), 113.5f);

    ObjectSprite* clock = make(GObjectType::WallClock);
    EXPECT_FLOAT_EQ(clock->clockHand->getRotation(), 90.f);

    ObjectSprite* door = make(GObjectType::SlideDoor);
    EXPECT_EQ(door->slidePanel->getFrameName(), "ob_door_1.png");
    // The panel's box is in the door's own space, so it has to start at the origin and cover the
    // whole door.
    EXPECT_EQ(door->slidePanel->getBoundingBox(),
              lumen::Rect(lumen::Vec2(0, 0), door->getContentSize()));

    ObjectSprite* lot = make(GObjectType::Lot);
    EXPECT_FALSE(lot->lotText->isVisible());
    // The reverse of the book: fading the lot has to fade its text too.
    EXPECT_TRUE(lot->isCascadeOpacityEnabled());
}

TEST_F(ObjectSetupTest, RopeCardBalloonDependsOnStage) {
    StageManager::getInstance()->setCurrStage(10);
    EXPECT_EQ(make(GObjectType::RopeCard)->balloonSprite->getFrameName(), "ob_balloon_3.png");
    StageManager::getInstance()->setCurrStage(9);
    EXPECT_EQ(make(GObjectType::RopeCard)->balloonSprite->getFrameName(), "ob_balloon_2.png");
}

}  // namespace
