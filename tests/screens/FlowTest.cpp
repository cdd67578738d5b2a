// From a fresh install to the second stage, as a player goes.
#include "ScreenTestSupport.h"
#include "core/MenuItemSpriteFrame.h"
#include "objects/ObjectSprite.h"
#include "play/GameLayer.h"
#include "stages/GameStage1.h"
#include "stages/GameStage2.h"

namespace {

using host::Harness;
using screentest::callList;
using screentest::countOf;
using screentest::ScreenTest;

// Plays through a new install with taps and drags alone: title, stage select, loading, help, stage
// 1, its result and on into stage 2. running casts the current scene to the type asked for and
// gives null for any other, so it serves both as a check and as the condition that runUntil waits
// on. Scene pointers are fetched anew after each change of scene.
template <class T>
T* running(const Harness& harness) {
    return dynamic_cast<T*>(harness.scene());
}

TEST_F(ScreenTest, FreshInstallPlaysStageOneAndGoesOnToTheStageTheRuleOpens) {
    ASSERT_NE(running<TitleLayer>(harness), nullptr);
    // The margin of 0.1 s takes the clock past the end of the intro before the door is looked for.
    harness.advance(TitleLayer::kIntroDuration + 0.1f);
    ASSERT_NE(harness.findByFrame("title_door.png"), nullptr);
    harness.tapNode(harness.findByFrame("title_door.png"));
    harness.advance(0.9f);
    SelectLayer* select = running<SelectLayer>(harness);
    ASSERT_NE(select, nullptr);

    harness.tapNode(select->getStageItems()[0]);
    // Next is unusable while the gauge fills, so the tap has to wait for it.
    ASSERT_TRUE(harness.runUntil([&] { return select->getNextButton()->isEnabled(); }, 6.f));
    harness.tapNode(select->getNextButton());
    ASSERT_TRUE(harness.runUntil([&] { return running<GameScene>(harness) != nullptr; }, 1.f));
    GameScene* play = running<GameScene>(harness);

    // The first play opens with the help; the player closes it.
    harness.advance(0.5f);
    ASSERT_EQ(harness.findByClassName("HelpLayer").size(), 1u);
    harness.tapNode(harness.findByFrame("pop_btn_close.png"));
    harness.advance(0.5f);
    ASSERT_TRUE(harness.findByClassName("HelpLayer").empty());

    auto* stage = dynamic_cast<GameStage1*>(play->getGameLayer()->getStage());
    ASSERT_NE(stage, nullptr);
    const lumen::Vec2 doorCentre = Harness::worldCentre(stage->door);
    // The drag grows with the door: one 100 wide is pulled up by 55 + 20 = 75.
    const float rise = 0.55f * stage->door->getBoundingBox().size.width + 20.f;
    harness.drag(doorCentre, doorCentre + lumen::Vec2(0.f, rise), 0.3f);
    // Waits for the play scene to be replaced; the result layer is then looked up in the new
    // scene.
    ASSERT_TRUE(harness.runUntil([&] { return running<GameScene>(harness) == nullptr; }, 3.f));

    auto* result = dynamic_cast<ClearLayer*>(harness.scene()->getChildByTag(1));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->getisClear());
    EXPECT_EQ(result->getexContent(), "ドアは上に開けるタイプでした");
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(1), StageState::Cleared);
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 1);
    EXPECT_EQ(countOf(callList(), "showOptionalAd(1)"), 1u);

    lumen::Node* next = harness.findByFrame("result_btn_next.png");
    ASSERT_NE(next, nullptr) << "one stage cleared: Next after stage 1";
    harness.tapNode(next);
    // The stage number changes with the tap, ahead of the loading gauge and the change of scene.
    EXPECT_EQ(StageManager::getInstance()->getCurrStage(), 2);
    ASSERT_TRUE(harness.runUntil([&] { return result->getNextButton()->isEnabled(); }, 6.f));
    harness.tapNode(result->getNextButton());
    ASSERT_TRUE(harness.runUntil([&] { return running<GameScene>(harness) != nullptr; }, 1.f));
    EXPECT_NE(dynamic_cast<GameStage2*>(running<GameScene>(harness)->getGameLayer()->getStage()),
              nullptr);
}

}  // namespace
