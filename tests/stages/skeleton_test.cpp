/*
 * Runs play scenes headless and checks what the stages share: arrows, comment box, item pop-up and
 * item box. One table-driven test compares the built nodes of stages 1 to 10 with a row of
 * expected tags. The stage 1 fixture then covers slides, comments and the pop-up's timing, and the
 * remaining tests pin down where single stages differ. Each test owns a PlayScene, which must be
 * started before its stage can be read. Taps and time go through its harness, while results are
 * read straight from the stage's fields, the scene's flags, the sound log and the stored settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ColorLayer.h"
#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage1.h"
#include "stages/GameStage10.h"
#include "stages/GameStage3.h"
#include "stages/GameStage4.h"
#include "stages/GameStage7.h"
#include "stages/GameStage8.h"
#include "stages/GameStage9.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

// What one stage must look like right after the start. The rows fill it by position, so the field
// order is part of the table. popUpTag is the first of five consecutive tags: 16 stands for 16 to
// 20 in stage 1.
struct Row {
    int stage;
    int rooms;
    int startRoom;
    bool left, right;
    int itemFrameTag, commentTag, labelTag, leftTag, rightTag, popUpTag;
};

class SkeletonRow : public ::testing::TestWithParam<Row> {};

// Reads the scene as start() leaves it, before any tap, so these are the starting values the other
// tests build on.
TEST_P(SkeletonRow, BuildsTheFurnitureOnTheStagesTags) {
    const Row r = GetParam();
    PlayScene play(r.stage);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(std::string(stage->getClassName()), "GameStage" + std::to_string(r.stage));
    EXPECT_EQ(stage->getTag(), 1);
    // The size is three 320-point widths whatever the number of rooms: the one-room stages and the
    // four-room stage 6 give the same value.
    EXPECT_EQ(stage->getContentSize(), lumen::Size(960.f, 568.f));
    EXPECT_TRUE(stage->inputEnabled);
    EXPECT_EQ(stage->currentRoom, r.startRoom);
    EXPECT_EQ(static_cast<int>(stage->rooms.size()), r.rooms);
    EXPECT_FLOAT_EQ(stage->baseScale, 1.f);

    auto at = [&](int tag) { return stage->getChildByTag(tag); };
    EXPECT_EQ(at(r.itemFrameTag), stage->itemFrame);
    EXPECT_EQ(stage->itemFrame->getLocalZOrder(), r.itemFrameTag);
    // Window and icon carry the same tag, so a lookup by tag could not tell them apart; they are
    // reached through the stage's fields instead.
    EXPECT_EQ(stage->commentWindow->getTag(), r.commentTag);
    EXPECT_EQ(stage->commentIcon->getTag(), r.commentTag);
    EXPECT_EQ(stage->commentLabel->getTag(), r.labelTag);
    EXPECT_FALSE(stage->commentWindow->isVisible());
    EXPECT_FALSE(stage->commentWindow->touchable) << "hidden, it takes no tap";
    EXPECT_FALSE(stage->commentIcon->isVisible());
    EXPECT_EQ(at(r.leftTag), stage->leftArrowMenu);
    EXPECT_EQ(at(r.rightTag), stage->rightArrowMenu);
    EXPECT_EQ(stage->leftArrowMenu->isVisible(), r.left);
    EXPECT_EQ(stage->rightArrowMenu->isVisible(), r.right);

    EXPECT_NE(dynamic_cast<lumen::ColorLayer*>(at(r.popUpTag)), nullptr);
    // Offsets 0 and 1 are children of the stage, 2 to 4 children of the board at offset 1.
    // popUpNode() works from the stage's own parameters, so comparing with the row's tag also
    // catches a stage whose parameters differ from the table.
    for (int offset = 0; offset <= 4; ++offset) {
        lumen::Node* node = play.popUpNode(offset);
        ASSERT_NE(node, nullptr) << "pop-up node T + " << offset;
        EXPECT_EQ(node->getTag(), r.popUpTag + offset);
        EXPECT_EQ(node->getLocalZOrder(), r.popUpTag + offset);
        EXPECT_FALSE(node->isVisible());
        EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 100.f);
    }
    // The board waits at scale zero because opening grows it from there to full size.
    EXPECT_FLOAT_EQ(play.popUpNode(1)->getScale(), 0.f);

    // Stage 1 has no per-frame update; the others run theirs.
    play.harness.step(3);
    // play.scene() is the running scene cast to GameScene, so the two differ once a scene of
    // another kind has taken over.
    EXPECT_EQ(play.scene(), play.harness.scene());
}

// startRoom is not bounded by the number of rooms: stage 5 has one room and starts in 2, stage 6
// has four and starts in 0. The one-room stages show neither arrow.
INSTANTIATE_TEST_SUITE_P(AllStages, SkeletonRow,
                         ::testing::Values(Row{1, 3, 1, false, true, 0, 13, 14, 11, 12, 16},
                                           Row{2, 1, 1, false, false, 0, 6, 7, 4, 5, 9},
                                           Row{3, 2, 1, false, true, 5, 18, 19, 16, 17, 20},
                                           Row{4, 1, 1, false, false, 0, 8, 9, 6, 7, 12},
                                           Row{5, 1, 2, false, false, 0, 9, 10, 7, 8, 11},
                                           Row{6, 4, 0, true, true, 1, 24, 25, 22, 23, 26},
                                           Row{7, 1, 1, false, false, 4, 14, 15, 12, 13, 16},
                                           Row{8, 3, 2, true, true, 1, 23, 24, 21, 22, 25},
                                           Row{9, 2, 1, false, true, 1, 16, 17, 14, 15, 20},
                                           Row{10, 1, 1, false, false, 1, 9, 10, 7, 8, 11}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so a second row for the same stage would need another suffix here.
                             return "Stage" + std::to_string(info.param.stage);
                         });

// --- room slides ------------------------------------------------------------------------------

class Stage1Skeleton : public ::testing::Test {
protected:
    Stage1Skeleton() : play(1) {}
    // The scene is started here and not in the constructor because the ASSERT macros return from
    // the function they stand in, which a constructor does not allow. A fatal failure here also
    // skips the test body, so the tests can use stage without checking it.
    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage1>();
        ASSERT_NE(stage, nullptr);
    }
    // The button is the menu's first child; the menu must have one, as front() on an empty list is
    // undefined.
    lumen::Node* arrowButton(lumen::Menu* menu) const { return menu->getChildren().front(); }
    PlayScene play;
    GameStage1* stage = nullptr;
};

// The room number and the input lock change at the start of a slide, the positions over its 0.1 s.
// That is why the first checks follow the tap directly and the position checks come after a wait
// of 0.15 s.
TEST_F(Stage1Skeleton, ArrowsSlideEveryRoomOneWidthAndIgnoreTapsMidSlide) {
    const Vec2 room1 = stage->rooms[0]->getPosition();
    play.harness.tapNode(arrowButton(stage->rightArrowMenu));
    EXPECT_FALSE(stage->inputEnabled);
    EXPECT_EQ(stage->currentRoom, 2);
    EXPECT_TRUE(stage->leftArrowMenu->isVisible());
    // Were this tap counted, the room would already be 3.
    play.harness.tapNode(arrowButton(stage->rightArrowMenu));  // within the 0.1 s slide
    EXPECT_EQ(stage->currentRoom, 2);
    play.harness.advance(0.15f);
    EXPECT_TRUE(stage->inputEnabled);
    EXPECT_EQ(stage->rooms[0]->getPosition(), room1 - Vec2(320.f, 0.f));
    EXPECT_EQ(stage->rooms[2]->getPosition(), Vec2(0.f, 0.f)) << "room 3 shares room 2's place";

    play.harness.tapNode(arrowButton(stage->rightArrowMenu));
    play.harness.advance(0.15f);
    EXPECT_EQ(stage->currentRoom, 3);
    EXPECT_TRUE(stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(stage->rightArrowMenu->isVisible());

    play.harness.tapNode(arrowButton(stage->leftArrowMenu));
    play.harness.advance(0.15f);
    play.harness.tapNode(arrowButton(stage->leftArrowMenu));
    play.harness.advance(0.15f);
    EXPECT_EQ(stage->currentRoom, 1);
    EXPECT_FALSE(stage->leftArrowMenu->isVisible());
    EXPECT_TRUE(stage->rightArrowMenu->isVisible());
    // Two slides right and two left must cancel exactly; the comparison allows no drift.
    EXPECT_EQ(stage->rooms[0]->getPosition(), room1);
    // Five taps, four sounds: the one ignored during the slide stays silent.
    EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), 4);

    // The handler is called directly, so it is its own check of the game-over flag that holds the
    // room at 1, and not a menu that refuses the tap.
    play.scene()->setIsGameOver(true);
    stage->rightTouched();
    EXPECT_EQ(stage->currentRoom, 1);
}

TEST_F(Stage1Skeleton, CommentBoxLocksTheArrowsAndTheDoorUntilHidden) {
    stage->showComment("テスト");
    EXPECT_EQ(stage->commentLabel->getString(), "テスト");
    EXPECT_TRUE(stage->commentWindow->isVisible());
    EXPECT_TRUE(stage->commentIcon->isVisible());
    EXPECT_TRUE(stage->commentWindow->touchable);
    EXPECT_FALSE(stage->door->touchable);
    EXPECT_FALSE(play.scene()->getisShowComment()) << "the stage leaves the flag alone";
    play.harness.tapNode(arrowButton(stage->rightArrowMenu));
    EXPECT_EQ(stage->currentRoom, 1);

    // The same tap that did nothing above now changes the room, which shows that the comment was
    // what held it back.
    stage->hideComment();
    EXPECT_FALSE(stage->commentWindow->isVisible());
    EXPECT_FALSE(stage->commentIcon->isVisible());
    EXPECT_FALSE(stage->commentWindow->touchable);
    EXPECT_TRUE(stage->door->touchable);
    play.harness.tapNode(arrowButton(stage->rightArrowMenu));
    EXPECT_EQ(stage->currentRoom, 2);

    // The box was hidden just before, so finding it still hidden means that showComment() did
    // nothing after the game was over.
    play.scene()->setIsGameOver(true);
    stage->showComment("後");
    EXPECT_FALSE(stage->commentWindow->isVisible());
}

// --- item pop-up -------------------------------------------------------------------------------

TEST_F(Stage1Skeleton, PopUpOpensSwallowsAndLocksTheMenus) {
    // The wait is longer than the 0.7 s opening, so a pop-up wrongly started for a null item would
    // be visible by now.
    stage->showItemPopUp(true, nullptr);
    play.harness.advance(0.8f);
    EXPECT_FALSE(play.popUpNode(1)->isVisible()) << "no item, no pop-up";
    EXPECT_EQ(play.effectCount("SE_item_get.mp3"), 0);

    stage->showItemPopUp(true, stage->keyItem);
    // Half-way through its 0.7 s bounce to full size.
    play.harness.advance(0.35f);
    // A bounce-out ease at half its time gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    // The tolerance leaves room for the clock moving in whole frames.
    EXPECT_NEAR(play.popUpNode(1)->getScale(), 0.765625f, 0.02f);
    // Brings the total to 0.75 s, just past the end of the bounce.
    play.harness.advance(0.4f);
    for (int offset = 0; offset <= 4; ++offset) EXPECT_TRUE(play.popUpNode(offset)->isVisible());
    EXPECT_FLOAT_EQ(play.popUpNode(1)->getScale(), 1.f);
    EXPECT_EQ(dynamic_cast<lumen::Sprite*>(play.popUpNode(3))->getFrameName(), "item_key_1.png");
    EXPECT_FALSE(play.scene()->topMenu->isEnabled());
    EXPECT_FALSE(stage->rightArrowMenu->isEnabled());

    // The door beneath the shade gets nothing.
    play.harness.tapNode(stage->door);
    EXPECT_FALSE(play.scene()->getisShowComment());
}

// A close tap starts a sequence that ends with the item in the box. If the second tap started it
// again, there would be two items and two button sounds.
TEST_F(Stage1Skeleton, SecondCloseTapWithinTheCloseAddsTheItemOnce) {
    stage->showItemPopUp(true, stage->keyItem);
    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    play.harness.tapNode(play.closeButton());  // 1/60 s later, still closing
    // Covers the 0.16 s until the item is handed on and its 0.3 s flight, 0.46 s together.
    play.harness.advance(0.6f);
    EXPECT_EQ(stage->items.size(), 1u);
    EXPECT_EQ(play.effectCount("SE_btn.mp3"), 1);
    EXPECT_FALSE(play.popUpNode(1)->isVisible());
    EXPECT_TRUE(play.scene()->topMenu->isEnabled());
}

// The item is handed on 0.16 s after the close tap and flies 0.3 s, growing from half size.
TEST_F(Stage1Skeleton, ClosedItemFliesIntoTheBoxOnTime) {
    ItemSprite* key = stage->keyItem;
    stage->showItemPopUp(true, key);
    play.harness.advance(0.8f);
    // Seconds of whole frames until the condition holds.
    auto secondsUntil = [&](const std::function<bool()>& holds) {
        // The cap of 60 frames turns a condition that never holds into a wrong time and a failed
        // check instead of an endless loop.
        int frames = 0;
        for (; !holds() && frames < 60; ++frames) play.harness.step(1);
        return frames * Harness::kFrame;
    };
    ASSERT_TRUE(play.harness.tapNode(play.closeButton()));  // the tap ended a frame ago
    // isInItemBox turns true when the flight starts, not when it ends, so this measures the
    // hand-over alone. The tap has already used one frame, which is added back. 0.16 s is 9.6
    // frames, so the change can be seen on the tenth at 0.167 s, and the tolerance is a little
    // over one frame.
    EXPECT_NEAR(Harness::kFrame + secondsUntil([&] { return key->isInItemBox; }), 0.16f,
                1.01f * Harness::kFrame);
    EXPECT_EQ(key->getFrameName(), "item_key_1.png");
    EXPECT_NEAR(key->getScale(), 0.5f, 0.05f);

    // The item joins the list when it lands, so this second wait, counted from the hand-over, is
    // the flight itself.
    EXPECT_NEAR(secondsUntil([&] { return !stage->items.empty(); }), 0.3f, 1.01f * Harness::kFrame);
    EXPECT_FLOAT_EQ(key->getScale(), key->baseScale);
}

TEST_F(Stage1Skeleton, PanelIsStoredWhenThePopUpOpensAndRemovedAfterTheClose) {
    // The panel sits inside the book, not directly in the room, so its removal is later checked by
    // asking the book for its attached child.
    lumen::Node* book = stage->getChildByTag(1)->getChildByTag(3);
    auto* panel = dynamic_cast<ItemSprite*>(book->getChildByTag(ObjectSprite::kAttachTag));
    ASSERT_NE(panel, nullptr);
    // Must be unset beforehand, or the check after opening would prove nothing.
    ASSERT_FALSE(PrivateUserDefault::getIsExistsPanel(1));

    stage->showItemPopUp(true, panel);
    // No time has passed since the call: the panel is stored by opening the pop-up and does not
    // depend on its being closed.
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(1));
    EXPECT_EQ(dynamic_cast<lumen::Sprite*>(play.popUpNode(3))->getFrameName(), "item_panel_1.png");
    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.3f);
    // The panel may have been freed with its removal, so the test looks for it by tag and no
    // longer touches the pointer.
    EXPECT_EQ(book->getChildByTag(ObjectSprite::kAttachTag), nullptr);
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_TRUE(stage->items.empty());
}

// Closing and opening overlap here. The key is still waiting to be handed on when the coin becomes
// the pop-up's item, so the close has to finish with the key and must neither box the coin nor
// hide the newly opened pop-up.
TEST_F(Stage1Skeleton, AnItemTappedDuringTheCloseDoesNotTakeThePlaceOfTheClosingOne) {
    ItemSprite* coin = play.addItem(GItemType::Coin, 1, Vec2(100.f, 300.f));
    ASSERT_NE(coin, nullptr);
    stage->showItemPopUp(true, stage->keyItem);
    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    play.harness.step();
    stage->showItemPopUp(true, coin);  // as a room item's tap rule does, mid-close
    // Long enough for both: the key's hand-over and flight take 0.46 s, the coin's opening 0.7 s.
    play.harness.advance(0.8f);

    EXPECT_TRUE(stage->keyItem->isInItemBox) << "the closed pop-up's item reached the box";
    EXPECT_FALSE(coin->isInItemBox);
    EXPECT_EQ(stage->popupItem, coin);
    for (int offset = 0; offset <= 4; ++offset) EXPECT_TRUE(play.popUpNode(offset)->isVisible());
    EXPECT_FLOAT_EQ(play.popUpNode(1)->getScale(), 1.f);

    play.harness.tapNode(play.closeButton());
    play.harness.advance(0.6f);
    EXPECT_EQ(stage->items.size(), 2u);
}

// --- the stages' own copies of the furniture ---------------------------------------------------

// A flight into the box marks the item as moving only in the stages that do so.
TEST(SkeletonCopies, OnlySomeStagesMarkTheFlightIntoTheBox) {
    for (int stageNumber = 1; stageNumber <= 10; ++stageNumber) {
        SCOPED_TRACE(stageNumber);
        PlayScene play(stageNumber);
        ASSERT_TRUE(play.start());
        RoomStage* stage = play.stage();
        // The rooms' tags differ between stages, so the coin goes to whichever room comes first.
        const int room = stage->rooms.front()->getTag();
        ItemSprite* coin = play.addItem(GItemType::Coin, room, Vec2(100.f, 300.f));
        // Turned upside down so that a flight that resets the rotation can be told from one that
        // leaves it.
        coin->setRotation(180.f);
        stage->addItemToList(coin);
        // One frame starts the flight without ending it, the moment at which the moving mark can
        // be seen.
        play.harness.step();
        const bool marks =
            stageNumber != 6 && stageNumber != 7 && stageNumber != 9 && stageNumber != 10;
        EXPECT_EQ(coin->isMovingToBox, marks);
        EXPECT_TRUE(coin->isInItemBox);
        play.harness.advance(0.4f);
        EXPECT_FALSE(coin->isMovingToBox);
        ASSERT_EQ(stage->items.size(), 1u);
        // Stage 9's miss key arrives upright; the others keep their turn.
        EXPECT_FLOAT_EQ(coin->getRotation(), stageNumber == 9 ? 0.f : 180.f);
        // Stage 8 gives the boxed item a tag and z-order of 14. Elsewhere it keeps no tag (-1) and
        // the 15 that addItem() passed.
        EXPECT_EQ(coin->getTag(), stageNumber == 8 ? 14 : -1);
        EXPECT_EQ(coin->getLocalZOrder(), stageNumber == 8 ? 14 : 15);
    }
}

// Items hidden in an object fly in its space: the start is made the slot, so a wrong space
// shows as a move.
void expectFlightStaysOnTheSlot(PlayScene& play, lumen::Node* holder, ItemSprite* item) {
    // Expects the item to be a child of holder and the box to be empty, since it works with slot
    // 0. The slot goes from the stage's space to the world and from there into the holder's.
    RoomStage* stage = play.stage();
    const Vec2 slot = stage->itemSlotPosition(0, item->boxFrameRect.size);
    const Vec2 slotWorld = stage->convertToWorldSpace(slot);
    item->setPosition(holder->convertToNodeSpace(slotWorld));
    stage->addItemToList(item);
    // Half of the 0.3 s flight. Were the slot's stage coordinates used as they are inside the
    // holder, the item would now be on its way to some other point.
    play.harness.advance(0.15f);
    const Vec2 world = holder->convertToWorldSpace(item->getPosition());
    EXPECT_NEAR(world.x, slotWorld.x, 0.5f);
    EXPECT_NEAR(world.y, slotWorld.y, 0.5f);
    play.harness.advance(0.3f);
    EXPECT_EQ(stage->items.size(), 1u);
}

TEST(SkeletonCopies, Stage3KeyFliesFromInsideTheSecondRoomsRooster) {
    PlayScene play(3);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage3>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->getChildByTag(9)->getChildByTag(14), stage->rooster);
    ASSERT_EQ(stage->keyItem->getParent(), stage->rooster);
    expectFlightStaysOnTheSlot(play, stage->rooster, stage->keyItem);
}

TEST(SkeletonCopies, Stage3NativeAdHidesUnderThePopUpAndReturnsOnlyIfItWasShowing) {
    // The calls watched below go to Java, so the virtual machine has to be running.
    host::HarnessOptions withJava;
    withJava.startJvm = true;
    PlayScene play(3, withJava);
    ASSERT_TRUE(play.start());
    std::vector<std::string> calls;
    lumen::Trace::setSink([&](const std::string& kind, const std::string& detail) {
        // rfind() from position 0 tests for a prefix, so the arguments stay in the recorded text.
        if (kind == "java" && detail.rfind("showOptionalNativeRectAd", 0) == 0) {
            calls.push_back(detail);
        }
    });
    ItemSprite* coin = play.addItem(GItemType::Coin, 6, Vec2(100.f, 300.f));
    // With no ad showing, the round makes one call, the hiding one. With an ad showing it makes
    // two, hide and then show, which gives the three calls expected below.
    for (bool adShowing : {false, true}) {
        StageManager::getInstance()->setisNativeAdDisplay(adShowing);
        play.stage()->showItemPopUp(true, coin);
        play.closePopUp();
    }
    // The sink holds a reference to calls, which is destroyed before play. Clearing it here keeps
    // trace output during teardown from reaching a dead vector.
    lumen::Trace::setSink(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"showOptionalNativeRectAd(false, -1)",
                                               "showOptionalNativeRectAd(false, -1)",
                                               "showOptionalNativeRectAd(true, -1)"}));
    EXPECT_TRUE(StageManager::getInstance()->getisNativeAdDisplay()) << "the flag is left alone";
}

TEST(SkeletonCopies, Stage8CabinetItemsFlyInsideTheCabinetOfRoom1) {
    PlayScene play(8);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage8>();
    ASSERT_NE(stage, nullptr);
    lumen::Node* cabinet = stage->getChildByTag(2)->getChildByTag(3);
    ASSERT_EQ(stage->cucumberItem->getParent(), cabinet);
    expectFlightStaysOnTheSlot(play, cabinet, stage->cucumberItem);
}

TEST(SkeletonCopies, Stage7ParksTheCommentBoxAndTellsTheSceneAboutThePopUp) {
    PlayScene play(7);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage7>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->commentWindow->getPosition(), Vec2(-160.f, -1000.f));
    const lumen::Rect screen(0.f, 0.f, 320.f, 568.f);
    // The casts give the list one element type; the three fields point to different classes.
    for (lumen::Node* node : {static_cast<lumen::Node*>(stage->commentWindow),
                              static_cast<lumen::Node*>(stage->commentIcon),
                              static_cast<lumen::Node*>(stage->commentLabel)}) {
        EXPECT_FALSE(screen.intersectsRect(node->getBoundingBox()));
    }

    // The test places its own raccoon dog in the field and in the room, because removing the panel
    // has to change its picture, checked at the end.
    stage->raccoonDog = ObjectSprite::create(5, GObjectType::RaccoonDog, true, false, nullptr);
    ASSERT_NE(stage->raccoonDog, nullptr);
    stage->getChildByTag(5)->addChild(stage->raccoonDog, 3, 3);
    ItemSprite* panel = play.addItem(GItemType::Panel, 5, Vec2(100.f, 300.f));
    stage->showItemPopUp(true, panel);
    EXPECT_TRUE(play.scene()->isItemPopUpOpen);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(7));
    play.harness.advance(0.8f);
    panel->retain();  // removing drops the tree's last reference
    play.harness.tapNode(play.closeButton());
    // The scene's flag falls with the close tap itself, before the panel is removed.
    EXPECT_FALSE(play.scene()->isItemPopUpOpen);
    play.harness.advance(0.3f);
    EXPECT_EQ(panel->getParent(), nullptr) << "removed, not boxed";
    panel->release();
    EXPECT_EQ(stage->raccoonDog->getFrameName(), "ob_raccoondog_3.png");
}

TEST(SkeletonCopies, Stage4CountdownStandsStillWhileThePopUpIsOpen) {
    PlayScene play(4);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage4>();
    ItemSprite* panel = play.addItem(GItemType::Panel, 1, Vec2(100.f, 300.f));
    stage->showItemPopUp(true, panel);
    EXPECT_FALSE(stage->timerRunning);
    play.harness.advance(0.8f);
    play.harness.tapNode(play.closeButton());
    // The countdown resumes with the close tap and does not wait for the closing to finish.
    EXPECT_TRUE(stage->timerRunning);
}

TEST(SkeletonCopies, Stage10BoxesEveryItemAndMovesTheHiddenCommentAway) {
    PlayScene play(10);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage10>();
    ASSERT_NE(stage, nullptr);
    // No stage-10 panel picture exists; one of stage 9's stands in.
    StageManager::getInstance()->setCurrStage(9);
    ItemSprite* panel = play.addItem(GItemType::Panel, 2, Vec2(100.f, 300.f));
    // The stage number is borrowed only while the panel is created. It has to be back at 10 before
    // the pop-up opens, or the check on stage 10's stored panel would not test this stage.
    StageManager::getInstance()->setCurrStage(10);
    ASSERT_NE(panel, nullptr);
    stage->showItemPopUp(true, panel);
    // Unlike in stages 1 and 7, a panel is not stored here; it goes into the box like other items,
    // and without the pick-up sound.
    EXPECT_FALSE(PrivateUserDefault::getIsExistsPanel(10));
    EXPECT_EQ(play.effectCount("SE_item_get.mp3"), 0);
    play.closePopUp();
    ASSERT_EQ(stage->items.size(), 1u);
    EXPECT_EQ(stage->items.front(), panel);

    // Taken before the first hide, as hiding moves the window to its home far off the screen. The
    // second showComment() must bring it back to exactly this place.
    const Vec2 shown = stage->commentWindow->getPosition();
    stage->showComment("テスト");
    EXPECT_EQ(stage->commentWindow->getPosition(), shown);
    stage->hideComment();
    EXPECT_EQ(stage->commentWindow->getPosition(), stage->commentWindow->homePosition);
    EXPECT_EQ(stage->commentWindow->homePosition, Vec2(-1000.f, -1000.f));
    stage->showComment("もう一度");
    EXPECT_EQ(stage->commentWindow->getPosition(), shown);
}

// --- item box slots ---------------------------------------------------------------------------

TEST(ItemBoxSlots, RemovingTheFirstClosesTheRowSizedByTheNewFirst) {
    PlayScene play(3);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage3>();
    const int room = stage->rooms.front()->getTag();
    ItemSprite* a = play.addItem(GItemType::Key, room, Vec2(50.f, 300.f));
    ItemSprite* b = play.addItem(GItemType::Cucumber, room, Vec2(100.f, 300.f));
    ItemSprite* c = play.addItem(GItemType::Coin, room, Vec2(150.f, 300.f));
    // A box size of its own shows which item sizes the row.
    b->boxFrameRect.size = lumen::Size(60.f, 40.f);

    // Each flight ends before the next begins. The slot depends on how many items have landed, so
    // overlapping flights would aim at the same one.
    for (ItemSprite* item : {a, b, c}) {
        stage->addItemToList(item);  // the slot is taken when the flight starts
        play.harness.advance(0.4f);
    }
    ASSERT_EQ(stage->items.size(), 3u);
    const float w = a->boxFrameRect.size.width;
    EXPECT_FLOAT_EQ(a->getPositionX(), 15.f + 0.5f * w);
    // A slot's centre lies at 15 + index * (width + 15) + width / 2. For index 1 and b's width of
    // 60 that is 15 + 75 + 30 = 120.
    EXPECT_FLOAT_EQ(b->getPositionX(), 60.f + 30.f + 30.f) << "slot 1 sized by b itself";

    stage->removeItemFromList(a);
    EXPECT_FALSE(a->isVisible());
    ASSERT_EQ(stage->items.size(), 2u);
    // With a gone, b moves to slot 0 at 15 + 30 = 45. c moves to slot 1 at 120, worked out from
    // b's width of 60 and not its own.
    EXPECT_EQ(b->getPosition(), Vec2(15.f + 30.f, 20.f + 55.f));
    EXPECT_EQ(c->getPosition(), Vec2(30.f + 60.f + 30.f, 20.f + 55.f));
    EXPECT_EQ(c->homePosition, c->getPosition());
}

TEST(Stage9Bookkeeping, PullOrderAndSlotsStayInBounds) {
    PlayScene play(9);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage9>();
    ASSERT_NE(stage, nullptr);
    // Seven calls in a row push the index against its upper end, where it has to stay.
    for (int i = 0; i < 7; ++i) stage->setLotIndexOrder();
    EXPECT_EQ(stage->lotIndex, 5) << "never past the end of the order";

    // Four entries make 0 to 3 the valid indices. 3 is the last that may be marked; 4 and -1 lie
    // just outside either end and must be ignored without the list growing.
    stage->lotPositions.assign(4, LotPos{});
    stage->setUsingByIndex(3, true);
    stage->setUsingByIndex(4, true);
    stage->setUsingByIndex(-1, true);
    EXPECT_TRUE(stage->lotPositions[3].isUsing);
    EXPECT_EQ(stage->lotPositions.size(), 4u);
}

}  // namespace
