// The book's cover, the boxes, the plant, the cabinet's covers, the radio, the TV stand and TV.
#include "object_fixture.h"
#include "stages/GameStage8.h"
#include "stages/GameStage9.h"

namespace {

using objecttest::ObjectStageTest;
using ContainerTest = ObjectStageTest;

const lumen::Vec2 kSpot(160.f, 300.f);

class BookTest : public ObjectStageTest {
protected:
    void SetUp() override {
        ObjectStageTest::SetUp();
        enterStage(1);
        book = place(GObjectType::Book, kSpot);
        panel = makeItem(GItemType::Panel);
        ASSERT_NE(panel, nullptr);
        // Attached before any push, since the cover's movement changes isUncovered on the attached
        // panel.
        book->addPanelAttach(panel);
        // Measured on the cover and not on the whole book: a cover 100 wide gives a threshold of
        // 55.
        threshold = 0.55f * book->partSprites[0]->getBoundingBox().size.width;
        start = centreOf(book);
    }
    // Leaves the finger down, so that each test can check the state in mid-drag and choose where
    // to lift it.
    void push(float by) {
        harness.press(start);
        harness.move(start + lumen::Vec2(by, 0.f));
    }
    ObjectSprite* book = nullptr;
    ItemSprite* panel = nullptr;
    float threshold = 0.f;
    lumen::Vec2 start;
};

TEST_F(BookTest, PanelSitsInTheMiddleUnderTheCover) {
    EXPECT_EQ(book->getChildByTag(99), panel);
    EXPECT_EQ(panel->getLocalZOrder(), 99);
    // The x comes from the content size, which ignores the book's scale, and the y from the
    // bounding box, which includes it. The two cannot be swapped unless the scale is 1.
    EXPECT_EQ(panel->getPosition(), lumen::Vec2(book->getContentSize().width / 2.f,
                                                book->getBoundingBox().size.height / 2.f));
    EXPECT_FALSE(panel->isUncovered);
}

TEST_F(BookTest, CoverUncoversThePanelOnceItsXReachesItsWidth) {
    lumen::Sprite* cover = book->partSprites[0];
    // The push that brings the cover's x up to its own width. With a width of 100 and a home x of
    // 50 it is 50: at 49.5 the panel is still covered, at 50 it is not.
    const float toWidth = cover->getContentSize().width - book->coverHome.x;
    push(toWidth - 0.5f);
    EXPECT_FALSE(panel->isUncovered);
    harness.move(start + lumen::Vec2(toWidth, 0.f));
    EXPECT_TRUE(panel->isUncovered);
    EXPECT_FLOAT_EQ(cover->getPositionX(), book->coverHome.x + toWidth);
}

TEST_F(BookTest, PushAtTheThresholdReturnsTheCover) {
    // A push of exactly the threshold is not enough, as the book opens only beyond it. After the
    // release the panel counts as covered and the cover slides home.
    push(threshold);
    harness.release(start + lumen::Vec2(threshold, 0.f));
    EXPECT_FALSE(panel->isUncovered);
    EXPECT_FALSE(book->isCoverPushed);
    harness.advance(0.25f);
    EXPECT_EQ(book->partSprites[0]->getPosition(), book->coverHome);
    EXPECT_EQ(effectCount("SE_box.mp3"), 0);
}

TEST_F(BookTest, PushBeyondTheThresholdOpensForGood) {
    push(threshold + 0.5f);
    // The book opens during the move, before the finger lifts, so releasing back at the start
    // point cannot close it.
    EXPECT_TRUE(book->isCoverPushed);
    EXPECT_TRUE(panel->isUncovered);
    EXPECT_EQ(effectCount("SE_box.mp3"), 1);
    harness.release(start);
    harness.advance(0.25f);
    // The open cover rests at a fixed place wherever the finger went: 0.45 of the book's width
    // from home, or 90 for a book 200 wide.
    EXPECT_FLOAT_EQ(book->partSprites[0]->getPositionX(),
                    book->coverHome.x + 0.45f * book->getBoundingBox().size.width);
    // A second drag changes nothing.
    push(threshold + 10.f);
    harness.release(start + lumen::Vec2(threshold + 10.f, 0.f));
    EXPECT_EQ(effectCount("SE_box.mp3"), 1);
}

TEST_F(BookTest, ReleaseBeyondTheThresholdOpensToo) {
    harness.press(start);
    // No move is sent between press and release, so the release has to measure the distance
    // itself.
    harness.release(start + lumen::Vec2(threshold + 1.f, 0.f));
    EXPECT_TRUE(book->isCoverPushed);
    EXPECT_TRUE(panel->isUncovered);
}

TEST_F(ContainerTest, BoxesOpenOnce) {
    enterStage(1);
    ObjectSprite* empty = place(GObjectType::Box2, lumen::Vec2(80.f, 300.f));
    ItemSprite* key = makeItem(GItemType::Key);
    ASSERT_NE(key, nullptr);
    room->addChild(key);
    key->setPosition(lumen::Vec2(20.f, 520.f));
    key->setVisible(false);
    ObjectSprite* full = place(GObjectType::Box3, lumen::Vec2(240.f, 300.f), key);
    // Both Box3 objects hold the same key, which lets one test see the box before and after the
    // key is taken.
    ObjectSprite* boxedKeyBox = place(GObjectType::Box3, lumen::Vec2(160.f, 420.f), key);

    tapAt(centreOf(empty));
    tapAt(centreOf(empty));
    EXPECT_EQ(empty->getFrameName(), "ob_box_2.png");
    EXPECT_EQ(effectCount("SE_box.mp3"), 1);

    tapAt(centreOf(full));
    EXPECT_EQ(full->getFrameName(), "ob_box_3.png");
    EXPECT_TRUE(key->isVisible());

    // Marks the key as already taken. The box still counts as opened, but shows ob_box_1.png where
    // the box with its key showed ob_box_3.png.
    key->isInItemBox = true;
    tapAt(centreOf(boxedKeyBox));
    EXPECT_TRUE(boxedKeyBox->isOpened);
    EXPECT_EQ(boxedKeyBox->getFrameName(), "ob_box_1.png");
}

TEST_F(ContainerTest, CabinetCoversHideAndOnlyTheFirstClaims) {
    enterStage(8);
    auto* stage8 = dynamic_cast<GameStage8*>(stage);
    ASSERT_NE(stage8, nullptr);
    ItemSprite* screwdriver = makeItem(GItemType::Screwdriver);
    ItemSprite* cucumber = makeItem(GItemType::Cucumber);
    ASSERT_TRUE(screwdriver && cucumber);
    // Kept alive as the stage keeps them; far from the covers.
    for (ItemSprite* item : {screwdriver, cucumber}) {
        room->addChild(item);
        item->setPosition(lumen::Vec2(-500.f, -500.f));
    }
    stage8->screwdriverItem = screwdriver;
    stage8->cucumberItem = cucumber;
    ObjectSprite* cabinet = place(GObjectType::Cabinet, kSpot);
    // The centre is worked out at each call from the cover's current place.
    auto coverCentre = [&](int i) { return centreOf(cabinet->partSprites[i]); };

    tapAt(coverCentre(1));
    EXPECT_FALSE(cabinet->partSprites[1]->isVisible());
    EXPECT_TRUE(screwdriver->isUncovered);
    // Covers 1 and 2 uncover their item and still let the touch through to the probe, so its count
    // goes up with each tap.
    EXPECT_EQ(probeHits(), 1);

    tapAt(coverCentre(2));
    EXPECT_FALSE(cabinet->partSprites[2]->isVisible());
    EXPECT_TRUE(cucumber->isUncovered);
    EXPECT_EQ(probeHits(), 2);

    tapAt(coverCentre(0));
    EXPECT_FALSE(cabinet->partSprites[0]->isVisible());
    // Cover 0 keeps the touch for itself, so the count stays at 2. The next tap shows that it does
    // so even when already hidden.
    EXPECT_EQ(probeHits(), 2);
    tapAt(coverCentre(0));
    EXPECT_EQ(probeHits(), 2);
}

TEST_F(ContainerTest, PlantWithItsPanelOwnedOnlyMovesAside) {
    enterStage(8);
    // Written before the plant is tapped, because it decides what the first tap shows:
    // ob_plant_4.png when the panel is owned, ob_plant_3.png with holdsItem set when it is not.
    PrivateUserDefault::setIsExistsPanel(8, true);
    ObjectSprite* plant = place(GObjectType::Plant2, kSpot);
    tapAt(centreOf(plant));
    EXPECT_FALSE(plant->holdsItem);
    EXPECT_EQ(plant->getFrameName(), "ob_plant_4.png");
    tapAt(centreOf(plant));
    EXPECT_EQ(plant->getFrameName(), "ob_plant_4.png");
}

TEST_F(ContainerTest, PlantHidingThePanelOpensItsPopUpOnTheSecondTap) {
    enterStage(8);
    PrivateUserDefault::setIsExistsPanel(8, false);
    auto* stage8 = dynamic_cast<GameStage8*>(stage);
    ObjectSprite* plant = place(GObjectType::Plant2, kSpot);
    // The plant still reports an item here, so the second tap has to cope with a stage that has no
    // panel to hand over.
    stage8->panel = nullptr;
    tapAt(centreOf(plant));
    EXPECT_TRUE(plant->holdsItem);
    EXPECT_EQ(plant->getFrameName(), "ob_plant_3.png");
    // Without a panel the second tap shows the empty plant and opens nothing.
    tapAt(centreOf(plant));
    EXPECT_EQ(plant->getFrameName(), "ob_plant_4.png");
    EXPECT_EQ(stage->popupItem, nullptr);
}

TEST_F(ContainerTest, RadioCommentLeavesObjectsTouchable) {
    enterStage(8);
    ObjectSprite* radio = place(GObjectType::Radio, kSpot);
    ObjectSprite* box = place(GObjectType::Box2, lumen::Vec2(60.f, 420.f));
    tapAt(centreOf(radio));
    EXPECT_EQ(stage->commentLabel->getString(), "電池が入ってないようだ");
    // The label is filled but the scene's comment flag stays off. That flag makes items refuse
    // touches, and the box tapped next must still react.
    EXPECT_FALSE(scene->getisShowComment());
    tapAt(centreOf(box));
    EXPECT_TRUE(box->isOpened);
}

TEST_F(ContainerTest, TvStandGivesItsPanelOnceOpened) {
    enterStage(9);
    auto* stage9 = dynamic_cast<GameStage9*>(stage);
    ASSERT_NE(stage9, nullptr);
    ObjectSprite* stand = place(GObjectType::TvStand, kSpot);
    tapAt(centreOf(stand));
    EXPECT_EQ(stand->getFrameName(), "ob_tvstand_1.png");
    // Set by hand to the state that dropping the key on the stand leaves behind.
    stand->isOpened = true;
    stand->holdsItem = true;
    stage9->panel = nullptr;
    tapAt(centreOf(stand));
    // The stand gives up its item and changes its frame even though there is no panel to show.
    EXPECT_FALSE(stand->holdsItem);
    EXPECT_EQ(stand->getFrameName(), "ob_tvstand_2.png");
}

TEST_F(ContainerTest, TvSequenceRunsOnceAtATime) {
    enterStage(9);
    ObjectSprite* tv = place(GObjectType::Tv, kSpot);
    tapAt(centreOf(tv));
    EXPECT_FALSE(tv->isTvReady);
    harness.advance(0.7f);
    EXPECT_EQ(tv->getFrameName(), "ob_tv_2.png");
    // The second tap must neither restart nor skip the sequence. The frames keep following the
    // first tap: 0.7 s, then 1.9 s, then ready again at 3.7 s.
    tapAt(centreOf(tv));
    harness.advance(1.2f);
    EXPECT_EQ(tv->getFrameName(), "ob_tv_4.png");
    harness.advance(1.8f);
    EXPECT_TRUE(tv->isTvReady);
    EXPECT_EQ(tv->getFrameName(), "ob_tv_1.png");
}

TEST_F(ContainerTest, PlantAndTvStandHandTheirPanelToThePopUp) {
    enterStage(8);
    PrivateUserDefault::setIsExistsPanel(8, false);
    auto* stage8 = dynamic_cast<GameStage8*>(stage);
    ItemSprite* panel = makeItem(GItemType::Panel);
    ASSERT_NE(panel, nullptr);
    room->addChild(panel);
    // Far off the screen, so that the taps reach the plant and not the panel itself.
    panel->setPosition(lumen::Vec2(-500.f, -500.f));
    stage8->panel = panel;
    ObjectSprite* plant = place(GObjectType::Plant2, kSpot);
    tapAt(centreOf(plant));
    // The first tap only reveals the panel; the second one hands it to the pop-up and plays the
    // sound once.
    EXPECT_EQ(stage->popupItem, nullptr);
    tapAt(centreOf(plant));
    EXPECT_EQ(plant->getFrameName(), "ob_plant_4.png");
    EXPECT_EQ(stage->popupItem, panel);
    EXPECT_EQ(effectCount("SE_item_get.mp3"), 1);
}

TEST_F(ContainerTest, OpenedTvStandHandsItsPanelToThePopUp) {
    enterStage(9);
    auto* stage9 = dynamic_cast<GameStage9*>(stage);
    ItemSprite* panel = makeItem(GItemType::Panel);
    ASSERT_NE(panel, nullptr);
    room->addChild(panel);
    panel->setPosition(lumen::Vec2(-500.f, -500.f));
    stage9->panel = panel;
    ObjectSprite* stand = place(GObjectType::TvStand, kSpot);
    stand->isOpened = true;
    stand->holdsItem = true;
    // One tap is enough here, because the stand is already open and holding its item, while the
    // plant needs a tap to reveal the panel first.
    tapAt(centreOf(stand));
    EXPECT_EQ(stage->popupItem, panel);
    EXPECT_FALSE(stand->holdsItem);
}

}  // namespace
