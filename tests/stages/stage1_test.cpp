/*
 * Plays the first stage from start to clear through simulated taps and drags, then checks two
 * facts about how its rooms are built. The fixture starts a play scene and borrows the stage
 * pointer from it, so helpers and tests may use the stage only after SetUp has passed. The long
 * test is one chain: the key, the panel and the door are handled in that order, and each step
 * relies on the room and box contents left by the one before. The two short tests build their own
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage1.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

constexpr const char* kClearText = "ドアは上に開けるタイプでした";

class Stage1Play : public ::testing::Test {
protected:
    Stage1Play() : play(1) {}
    void SetUp() override {
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage1>();
        ASSERT_NE(stage, nullptr);
    }
    // Asserts that a comment is up before touching anything, so a missing comment stops the helper
    // instead of sending a tap to the window. The tap alone must close it, since no extra frames
    // are run before the checks.
    void dismissComment(const std::string& expected) {
        ASSERT_TRUE(play.scene()->getisShowComment());
        EXPECT_EQ(stage->commentLabel->getString(), expected);
        play.harness.tapNode(stage->commentWindow);
        EXPECT_FALSE(play.scene()->getisShowComment());
        EXPECT_FALSE(stage->commentWindow->isVisible());
    }
    lumen::Node* room(int tag) const { return stage->getChildByTag(tag); }

    PlayScene play;
    GameStage1* stage = nullptr;
};

TEST_F(Stage1Play, TakesKeyAndPanelThenPushesTheDoorUpToTheClear) {
    // Third room: open the box that holds the decoy key and take it.
    play.tapArrow(stage->rightArrowMenu);
    play.tapArrow(stage->rightArrowMenu);
    ASSERT_EQ(stage->currentRoom, 3);
    lumen::Node* keyBox = room(8)->getChildByTag(10);
    ASSERT_NE(keyBox, nullptr);
    play.harness.tapNode(keyBox);
    ASSERT_TRUE(stage->keyItem->isVisible());
    play.harness.tapNode(stage->keyItem);
    ASSERT_EQ(stage->popupItem, stage->keyItem);
    play.closePopUp();
    ASSERT_EQ(stage->items.size(), 1u);

    // First room: push the book aside and take the panel under it.
    play.tapArrow(stage->leftArrowMenu);
    play.tapArrow(stage->leftArrowMenu);
    ASSERT_EQ(stage->currentRoom, 1);
    lumen::Node* book = room(1)->getChildByTag(3);
    auto* panel = dynamic_cast<ItemSprite*>(book->getChildByTag(ObjectSprite::kAttachTag));
    ASSERT_NE(panel, nullptr);
    play.harness.tapNode(panel);
    // The tap has to be tried while the book is still in place; after the drag it could no longer
    // show that a covered panel ignores touches.
    EXPECT_NE(stage->popupItem, panel) << "the book still covers the panel";
    const Vec2 bookCentre = Harness::worldCentre(book);
    play.harness.drag(bookCentre, bookCentre + Vec2(70.f, 0.f), 0.3f);
    play.harness.advance(0.3f);
    ASSERT_TRUE(panel->isUncovered);
    play.harness.tapNode(panel);
    ASSERT_EQ(stage->popupItem, panel);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(1)) << "stored as the pop-up opens";
    play.closePopUp();
    EXPECT_EQ(book->getChildByTag(ObjectSprite::kAttachTag), nullptr);
    EXPECT_EQ(stage->items.size(), 1u) << "a panel takes no box slot";

    // The key meets no keyhole and goes back to its slot.
    ItemSprite* key = stage->keyItem;
    play.harness.drag(Harness::worldCentre(key), Harness::worldCentre(stage->door), 0.3f);
    dismissComment("ドアに鍵穴は無いようです。");
    play.harness.advance(0.2f);
    EXPECT_EQ(key->getPosition(), key->homePosition);

    // A plain tap finds the door shut; pushing its panel up opens it.
    play.harness.tapNode(stage->door);
    dismissComment("ドアは固く閉ざされています。");
    const Vec2 doorCentre = Harness::worldCentre(stage->door);
    // The push scales with the door: a box 100 points wide would give 0.55 * 100 + 20 = 75 points
    // upwards.
    const float rise = 0.55f * stage->door->getBoundingBox().size.width + 20.f;
    play.harness.drag(doorCentre, doorCentre + Vec2(0.f, rise), 0.3f);
    ASSERT_TRUE(play.harness.runUntil([&] { return play.scene()->getIsGameOver(); }, 1.f));
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);

    ASSERT_TRUE(play.harness.runUntil(
        [&] { return dynamic_cast<GameScene*>(play.harness.scene()) == nullptr; }, 2.5f));
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(1), StageState::Cleared);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(1));
}

TEST(Stage1Panel, AFoundPanelIsNotHiddenAgain) {
    PlayScene play(1);
    // The flag has to be stored before start(), because the stage decides while it is being built
    // whether to attach the panel.
    PrivateUserDefault::setIsExistsPanel(1, true);
    ASSERT_TRUE(play.start());
    lumen::Node* book = play.stage()->getChildByTag(1)->getChildByTag(3);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getChildByTag(ObjectSprite::kAttachTag), nullptr);
}

TEST(Stage1Rooms, ThirdRoomsObjectsShowOnlyOnTheThirdScreen) {
    PlayScene play(1);
    ASSERT_TRUE(play.start());
    RoomStage* stage = play.stage();
    // Both layers share one position, so the layer alone does not tell the screens apart. The
    // children's world boxes do: with screens 320 points wide, the third begins at 2 * 320 = 640.
    EXPECT_EQ(stage->getChildByTag(8)->getPosition(), stage->getChildByTag(5)->getPosition());
    for (lumen::Node* child : stage->getChildByTag(8)->getChildren()) {
        EXPECT_GE(Harness::worldBox(child).getMinX(), 640.f);
    }
}

}  // namespace
