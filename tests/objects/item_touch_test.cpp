/*
 * Plays items inside running stages and checks what a tap, a drag or a drop does to the item, the
 * pop-up, the item list, the comment and the sounds. A collected item goes from its room through
 * the pop-up and a short flight into a slot, which becomes the place it slides back to. Tests that
 * start from a boxed item wait for that flight before dragging, since the item refuses the finger
 * until it lands. The drop tests build their own target in the stage's first room, so one sequence
 * of steps serves several stages.
 */
#include <gtest/gtest.h>

#include <string>

#include "../stages/StageTestSupport.h"
#include "Label.h"
#include "Lumen.h"
#include "stages/GameStage1.h"
#include "stages/GameStage5.h"
#include "stages/GameStage6.h"
#include "stages/GameStage9.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

// These texts are compared with the comment label after a refused drop, so they must match the
// stage's wording exactly.
constexpr const char* kNoKeyhole = "ドアに鍵穴は無いようです。";
constexpr const char* kWrongKey = "鍵が違うようだ";
constexpr const char* kWornKey = "鍵がボロくて使えない";

Vec2 worldCentre(const lumen::Node* node) { return Harness::worldCentre(node); }

// --- pick-up -------------------------------------------------------------------------------

TEST(ItemPickUp, TappedKeyOpensThePopUpAndFliesIntoTheFirstSlot) {
    PlayScene play(1);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage1>();
    ASSERT_NE(stage, nullptr);
    ItemSprite* key = stage->keyItem;
    stage->rightTouched();
    play.harness.advance(0.2f);
    stage->rightTouched();
    play.harness.advance(0.2f);
    key->setVisible(true);  // as its box shows it

    play.harness.tapNode(key);
    EXPECT_EQ(stage->popupItem, key);
    EXPECT_FALSE(key->canTouch);
    EXPECT_EQ(play.effectCount("SE_item_get.mp3"), 1);
    // The top menu is off from the tap until the key has landed; the last check of this test sees
    // it enabled again.
    EXPECT_FALSE(play.scene()->topMenu->isEnabled());

    play.harness.advance(0.8f);
    const lumen::Node* close = play.closeButton();
    play.harness.tapNode(close);
    play.harness.advance(0.25f);  // 0.16 s close, then the 0.3 s flight starts

    // In flight: still in its room, owned by the stage, refusing touches.
    EXPECT_TRUE(key->isMovingToBox);
    // This flag is already set during the flight, so it does not show that the key has landed.
    // isMovingToBox is what tells the two states apart.
    EXPECT_TRUE(key->isInItemBox);
    EXPECT_EQ(key->getParent(), stage->getChildByTag(8));
    EXPECT_EQ(key->getGameStage(), stage);
    const Vec2 before = key->getPosition();
    // Time does not pass during these three calls, so an unchanged position means the touch was
    // refused. The single step after them then shows the flight was not stopped either.
    play.harness.press(worldCentre(key));
    play.harness.move(Vec2(10.f, 10.f));
    play.harness.release(Vec2(10.f, 10.f));
    EXPECT_EQ(key->getPosition(), before) << "the finger did not take it";
    play.harness.step(1);
    EXPECT_NE(key->getPosition(), before) << "the flight goes on";

    play.harness.advance(0.4f);
    ASSERT_EQ(stage->items.size(), 1u);
    EXPECT_EQ(stage->items[0], key);
    EXPECT_FALSE(key->isMovingToBox);
    EXPECT_TRUE(key->canTouch);
    EXPECT_EQ(key->getParent(), stage);
    EXPECT_EQ(key->getGameStage(), stage);
    const float w = key->boxFrameRect.size.width;
    const float h = key->boxFrameRect.size.height;
    // The first slot starts 15 from the left and 55 from the bottom, and half the box frame is
    // added to each. A frame of 40 x 30 would give (35, 70).
    EXPECT_EQ(key->getPosition(), Vec2(15.f + 0.5f * w, 0.5f * h + 55.f));
    // The slot becomes the home position, which is where later drags slide back to.
    EXPECT_EQ(key->homePosition, key->getPosition());
    EXPECT_EQ(key->getFrameName(), "item_key_1.png");
    EXPECT_TRUE(play.scene()->topMenu->isEnabled());
}

TEST(ItemPickUp, GuardsRefuseCoveredGameOverAndCommentTouches) {
    PlayScene play(8);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    const int room = stage->rooms[1]->getTag();  // room 2 is on screen
    ItemSprite* cucumber = play.addItem(GItemType::Cucumber, room, Vec2(80.f, 300.f));
    ItemSprite* alarm = play.addItem(GItemType::Alarm, room, Vec2(240.f, 300.f));

    play.harness.tapNode(cucumber);
    EXPECT_EQ(stage->popupItem, nullptr) << "a covered cucumber is not taken";
    // A refused tap must leave canTouch set, otherwise the cucumber could not be taken once it is
    // uncovered.
    EXPECT_TRUE(cucumber->canTouch);

    // Each guard is switched on alone and switched off again before the next, so a refusal can be
    // put down to that one guard.
    play.scene()->setisShowComment(true);
    play.harness.tapNode(alarm);
    EXPECT_EQ(stage->popupItem, nullptr) << "a showing comment stops items";
    play.scene()->setisShowComment(false);

    stage->inputEnabled = false;
    play.harness.tapNode(alarm);
    EXPECT_EQ(stage->popupItem, nullptr);
    stage->inputEnabled = true;

    // The same alarm that was refused twice is now taken, which shows that the guards caused the
    // refusals and not its position or state.
    play.harness.tapNode(alarm);
    EXPECT_EQ(stage->popupItem, alarm) << "the alarm clock is not gated by a cover";
    EXPECT_FALSE(alarm->canTouch);
}

TEST(ItemPickUp, PanelInTheBookFindsItsStageThreeParentsUp) {
    PlayScene play(1);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    // The panel hangs on the book (tag 3), the book on the room (tag 1) and the room on the stage.
    // The search for the stage therefore climbs three parents here, against two for an item lying
    // in a room and one for an item in the box.
    lumen::Node* book = stage->getChildByTag(1)->getChildByTag(3);
    ASSERT_NE(book, nullptr);
    auto* panel = dynamic_cast<ItemSprite*>(book->getChildByTag(ObjectSprite::kAttachTag));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getGameStage(), stage);

    play.harness.tapNode(panel);
    EXPECT_EQ(stage->popupItem, nullptr) << "still under the cover";
    // Set by hand in place of dragging the cover aside; the tap reads only this flag.
    panel->isUncovered = true;
    play.harness.tapNode(panel);
    EXPECT_EQ(stage->popupItem, panel);
    // This differs from the key and the alarm, whose canTouch is cleared by the tap that opens the
    // pop-up.
    EXPECT_TRUE(panel->canTouch) << "a panel keeps canTouch";

    // An item without a parent has no stage to find, and the search must end in null.
    ItemSprite* loose = ItemSprite::create(1, GItemType::Key, true, false, {});
    EXPECT_EQ(loose->getGameStage(), nullptr);
}

TEST(ItemPickUp, AStageOfAnotherClassIsLeftAlone) {
    PlayScene play(1);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    ItemSprite* key = play.addItem(GItemType::Key, 1, Vec2(60.f, 300.f));
    // Only the stage number changes; the running object stays a GameStage1. The tap has to notice
    // the mismatch and do nothing, without even a sound.
    StageManager::getInstance()->setCurrStage(4);  // the running stage is not a GameStage4
    play.harness.tapNode(key);
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_EQ(play.effectCount("SE_item_get.mp3"), 0);
}

// --- drag from the box and slide home ------------------------------------------------------

class BoxedKey : public ::testing::Test {
protected:
    BoxedKey() : play(1) {}
    // The assertions stand here and not in the constructor, because gtest's fatal assertions
    // return from the function and so work only in one that returns void.
    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage1>();
        key = stage->keyItem;
        key->setVisible(true);  // as its box shows it
        play.collect(key);
        ASSERT_EQ(stage->items.size(), 1u);
    }
    PlayScene play;
    GameStage1* stage = nullptr;
    ItemSprite* key = nullptr;
};

TEST_F(BoxedKey, FollowsTheFingerAndSlidesHomeIn015Seconds) {
    const Vec2 home = key->homePosition;
    play.harness.press(worldCentre(key));
    play.harness.move(Vec2(150.f, 420.f));
    // The key's position becomes the finger's point itself, with no offset kept from where it was
    // grabbed.
    EXPECT_EQ(key->getPosition(), Vec2(150.f, 420.f));
    play.harness.release(Vec2(160.f, 430.f));
    play.harness.step(1);
    EXPECT_NE(key->getPosition(), home);
    // With the step above this makes nine steps, which is 0.15 s at 60 steps a second.
    play.harness.step(8);  // 0.15 s
    EXPECT_EQ(key->getPosition(), home);
    EXPECT_FALSE(play.scene()->getisShowComment());
}

TEST_F(BoxedKey, DroppedOnTheSlidingDoorMeetsNoKeyhole) {
    play.harness.drag(worldCentre(key), worldCentre(stage->door), 0.2f);
    EXPECT_TRUE(play.scene()->getisShowComment());
    EXPECT_EQ(stage->commentLabel->getString(), kNoKeyhole);
    EXPECT_TRUE(stage->commentWindow->isVisible());
    EXPECT_TRUE(key->isVisible());
    // Slightly longer than the 0.15 s slide, so the key has come to rest.
    play.harness.advance(0.2f);
    EXPECT_EQ(key->getPosition(), key->homePosition);
    // A refused key must not start the end of the stage.
    EXPECT_FALSE(play.scene()->getisGameOverTMP());
}

// --- drop rules across stages ----------------------------------------------------------------

struct DropCase {
    int stage;
    GItemType item;
    GObjectType target;
    const char* comment;  // null: the item is used on the target
    // True in the stage 7 row only. In the other rows where the item is used it is hidden but
    // stays in the list.
    bool leavesTheBox;
};

class DropRule : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRule, RightDropUsesTheItemAndAWrongOneCommentsAndSlidesHome) {
    const DropCase c = GetParam();
    PlayScene play(c.stage);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    const int room = stage->rooms.front()->getTag();
    // The target is made by the test and placed at a known point, so the drag does not depend on
    // where a stage puts its own objects.
    ObjectSprite* target = ObjectSprite::create(room, c.target, true, false, nullptr);
    ASSERT_NE(target, nullptr);
    target->setPosition(200.f, 330.f);
    stage->getChildByTag(room)->addChild(target, 3);
    // In the stage 9 rows the new object also becomes the stage's tvStand, even where its type is
    // Door.
    if (auto* stage9 = dynamic_cast<GameStage9*>(stage)) stage9->tvStand = target;

    ItemSprite* item = play.addItem(c.item, room, Vec2(100.f, 250.f), {target});
    // The flight to the slot takes 0.3 s; the wait after this call lets the item land, be listed
    // and accept touches again.
    stage->addItemToList(item);
    play.harness.advance(0.4f);
    ASSERT_EQ(stage->items.size(), 1u);

    play.harness.drag(worldCentre(item), worldCentre(target), 0.2f);
    if (c.comment) {
        EXPECT_TRUE(play.scene()->getisShowComment());
        EXPECT_EQ(stage->commentLabel->getString(), c.comment);
        play.harness.advance(0.2f);
        EXPECT_EQ(item->getPosition(), item->homePosition);
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(play.effectCount("SE_key_1.mp3"), 0);
    } else {
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(play.effectCount("SE_key_1.mp3"), 1);
        // The count is read after the drop and compared with one more later, so room shift sounds
        // played earlier do not matter.
        const int shifts = play.effectCount("SE_room_shift.mp3");
        play.harness.advance(0.55f);
        EXPECT_EQ(play.effectCount("SE_room_shift.mp3"), shifts + 1);
        play.harness.advance(1.f);  // the longest door animation is 1.2 s
        EXPECT_TRUE(play.scene()->getIsGameOver()) << "the door opened and ended the stage";
    }
    EXPECT_EQ(stage->items.size(), c.leavesTheBox ? 0u : 1u);
}

// The same pair can give different results from stage to stage. A Key on a Door is used in stage
// 3, meets no keyhole in stage 4 and is the wrong key in stage 9, where MissKey fits instead. In
// stage 4 the Key works on OpenDoor.
INSTANTIATE_TEST_SUITE_P(
    Stages, DropRule,
    ::testing::Values(DropCase{1, GItemType::Key, GObjectType::SlideDoor, kNoKeyhole, false},
                      DropCase{3, GItemType::Key, GObjectType::Door, nullptr, false},
                      DropCase{4, GItemType::Key, GObjectType::Door, kNoKeyhole, false},
                      DropCase{4, GItemType::Key, GObjectType::OpenDoor, nullptr, false},
                      DropCase{7, GItemType::Key, GObjectType::TapDoor, nullptr, true},
                      DropCase{9, GItemType::Key, GObjectType::Door, kWrongKey, false},
                      DropCase{9, GItemType::MissKey, GObjectType::TvStand, kWrongKey, false},
                      DropCase{9, GItemType::MissKey, GObjectType::Door, nullptr, false}));

TEST(DropRuleStage9, KeyOpensTheTvStandWithThePanelInside) {
    PlayScene play(9);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage9>();
    const int room = stage->rooms.front()->getTag();
    ObjectSprite* stand = ObjectSprite::create(room, GObjectType::TvStand, true, false, nullptr);
    stand->setPosition(200.f, 330.f);
    stage->getChildByTag(room)->addChild(stand, 3);
    // The stage has to know the stand before the drop, as the checks below expect the stand itself
    // to change.
    stage->tvStand = stand;
    ItemSprite* key = play.addItem(GItemType::Key, room, Vec2(100.f, 250.f), {stand});
    stage->addItemToList(key);
    play.harness.advance(0.4f);

    play.harness.drag(worldCentre(key), worldCentre(stand), 0.2f);
    EXPECT_EQ(stand->getFrameName(), "ob_tvstand_3.png");
    EXPECT_TRUE(stand->holdsItem);
    EXPECT_TRUE(stand->isOpened);
    // The stand takes the key out of the list at the drop, whereas the stage 9 door leaves MissKey
    // in it.
    EXPECT_TRUE(stage->items.empty());
    EXPECT_FALSE(key->isVisible());
    EXPECT_EQ(play.effectCount("SE_box.mp3"), 1);
}

// --- keys dragged in the room: stages 5 and 6 -----------------------------------------------

struct Stage5Case {
    const char* name;
    Vec2 release;  // room point where the finger lifts
    // Compared with keysDropped right after the finger lifts.
    bool rainStarts;
    bool collected;
};

class Stage5Key : public ::testing::TestWithParam<Stage5Case> {};

TEST_P(Stage5Key, FirstTouchDecidesBetweenTheBoxAndTheRain) {
    const Stage5Case c = GetParam();
    PlayScene play(5);
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage5>();
    const int room = stage->rooms.front()->getTag();
    const Vec2 home(160.f, 300.f);
    ItemSprite* key = play.addItem(GItemType::Key, room, home, {});
    key->homePosition = home;
    // The box area covers y from 0 to 120 over the whole width. A release at (160, 60) falls
    // inside it, while (162, 302) and (260, 420) lie above it.
    key->itemBoxRect = lumen::Rect(0.f, 0.f, 320.f, 120.f);

    play.harness.press(home);
    // A held key is drawn at double size, and the release must bring it back to 1 at once,
    // whichever way the touch ends.
    EXPECT_FLOAT_EQ(key->getScale(), 2.f);
    play.harness.move(c.release);
    play.harness.release(c.release);
    EXPECT_FLOAT_EQ(key->getScale(), 1.f);
    EXPECT_EQ(stage->keysDropped, c.rainStarts);
    EXPECT_EQ(stage->popupItem == key, c.collected);
    play.harness.advance(0.25f);
    if (!c.collected) {
        // Only a key that was not collected slides home; a collected one stays with the pop-up.
        EXPECT_EQ(key->getPosition(), home);
    }

    // One touch only until the key reaches the box.
    play.harness.tapNode(key);
    EXPECT_FLOAT_EQ(key->getScale(), 1.f);
}

// The lambda names each test after its case. gtest needs such names to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Releases, Stage5Key,
    ::testing::Values(Stage5Case{"Tap", Vec2(162.f, 302.f), true, false},
                      Stage5Case{"IntoTheItemFrame", Vec2(160.f, 60.f), false, true},
                      Stage5Case{"Elsewhere", Vec2(260.f, 420.f), true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WornKey, DraggedOntoTheDoorIsTooWornAndSlidesBack) {
    PlayScene play(6);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    const int room = stage->rooms.front()->getTag();
    ObjectSprite* door = ObjectSprite::create(room, GObjectType::Door, true, false, nullptr);
    door->setPosition(220.f, 330.f);
    stage->getChildByTag(room)->addChild(door, 3);
    const Vec2 home(80.f, 200.f);
    ItemSprite* key = play.addItem(GItemType::AgingKey, room, home, {door});
    key->homePosition = home;

    // This drag ends away from the door at (220, 330), so the key returns without a comment. The
    // next drag starts at home and relies on that return.
    play.harness.drag(home, Vec2(60.f, 420.f), 0.2f);
    EXPECT_FALSE(play.scene()->getisShowComment());
    play.harness.advance(0.2f);
    EXPECT_EQ(key->getPosition(), home);

    play.harness.drag(home, worldCentre(door), 0.2f);
    EXPECT_TRUE(play.scene()->getisShowComment());
    EXPECT_EQ(stage->commentLabel->getString(), kWornKey);
    play.harness.advance(0.2f);
    EXPECT_EQ(key->getPosition(), home);
    EXPECT_FALSE(play.scene()->getisGameOverTMP());
}

}  // namespace
