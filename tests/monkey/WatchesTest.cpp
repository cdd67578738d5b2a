// The random player's watches see what they are there to see.
#include <gtest/gtest.h>

#include <fstream>

#include "AnswerWatch.h"
#include "DiskWatch.h"
#include "Harness.h"
#include "Lumen.h"
#include "ProgressWatch.h"
#include "core/PrivateUserDefault.h"

namespace {

TEST(ProgressWatch, SeesAStateFallAPanelLostAndThePlayCountFall) {
    host::Harness harness;
    PrivateUserDefault::setIsClearStage(4, 2);
    PrivateUserDefault::setIsExistsPanel(7, true);
    PrivateUserDefault::setPlayCount(5);
    // Built after the writes above because the constructor takes the baseline: stage 4 at 2, panel
    // 7 found, play count 5.
    monkey::ProgressWatch watch;
    PrivateUserDefault::setIsClearStage(5, 1);  // forward is fine
    PrivateUserDefault::setPlayCount(6);
    // This check also moves the baseline to a play count of 6, which is why the message below says
    // "from 6 to 2" and not "from 5".
    EXPECT_EQ(watch.check(), "");

    PrivateUserDefault::setIsClearStage(4, 1);
    PrivateUserDefault::setIsExistsPanel(7, false);
    PrivateUserDefault::setPlayCount(2);
    EXPECT_EQ(
        watch.check(),
        "stage 4 went from state 2 to 1; panel 7 was lost; the play count fell from 6 to 2; ");
    EXPECT_EQ(watch.check(), "");  // measured from the last reading
}

TEST(DiskWatch, SeesAWriteThatStayedInMemoryAndAFileChangedBehindTheGame) {
    host::Harness harness;
    PrivateUserDefault::setIsClearStage(4, 2);
    EXPECT_EQ(monkey::DiskWatch::check(), "");

    lumen::UserSettings& store = harness.settings();
    // Written straight to the store with no flush, so memory holds 1 while the file still has the
    // 2 from the setter above.
    store.setIntegerForKey("Morrowvane_Stage_IsClear_4", 1);
    EXPECT_EQ(monkey::DiskWatch::check(),
              "the disk holds \"Morrowvane_Stage_IsClear_4\tint\t2\" where the game holds "
              "\"Morrowvane_Stage_IsClear_4\tint\t1\"; ");
    store.flush();
    EXPECT_EQ(monkey::DiskWatch::check(), "");
    // Appended past the store, so the game has no such key and its side of the report reads
    // "nothing".
    std::ofstream(store.getFilePath(), std::ios::app) << "extra\tint\t1\n";
    EXPECT_NE(monkey::DiskWatch::check().find("\"extra\tint\t1\" where the game holds \"nothing\""),
              std::string::npos);
}

// A scene with a menu of one button, shown or hidden.
lumen::MenuItem* runSceneWithButton(host::Harness& harness) {
    harness.createView();
    lumen::Scene* scene = lumen::Scene::create();
    lumen::MenuItem* button = lumen::MenuItem::create();
    button->setContentSize(lumen::Size(40, 40));
    button->setPosition(100, 100);
    scene->addChild(lumen::Menu::create(button));
    lumen::Director::getInstance()->runWithScene(scene);
    harness.step();
    return button;
}

TEST(AnswerWatch, AGameWithNothingToTouchStopsAnsweringAfterItsPatience) {
    host::Harness harness;
    lumen::MenuItem* button = runSceneWithButton(harness);
    // With its one button disabled the scene offers nothing to press, so the patience starts to
    // run out.
    button->setEnabled(false);
    monkey::AnswerWatch watch(harness, 60.0);
    harness.advance(59.f);
    EXPECT_EQ(watch.check(), "");
    // The tap must not count as an answer: 59 s and 2 s more make 61, past the 60 allowed, but a
    // clock restarted by this tap would have only about 2 s on it and the check would stay quiet.
    harness.tap(lumen::Vec2(300, 300));  // nothing claims it
    harness.advance(2.f);
    EXPECT_NE(watch.check().find("stopped answering"), std::string::npos);
}

TEST(AnswerWatch, AnEnabledButtonOrAClaimedTouchIsAnAnswer) {
    host::Harness harness;
    lumen::MenuItem* button = runSceneWithButton(harness);
    monkey::AnswerWatch watch(harness, 60.0);
    harness.advance(120.f);
    EXPECT_EQ(watch.check(), "");  // a button waits to be pressed

    // From here the button no longer answers for the game, so only a claimed touch can keep the
    // watch quiet.
    button->setEnabled(false);
    auto* claimer = lumen::TouchOneByOneListener::create();
    claimer->setSwallowTouches(true);
    // Returning true is what claims the touch; the tap in the test above found no listener to do
    // so.
    claimer->onTouchBegan = [](lumen::Touch*, lumen::Event*) { return true; };
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(
        claimer, harness.scene());
    // The two waits of 50 s add up to 100 s without an enabled button, well past the patience of
    // 60. The last check can pass only because the claimed tap between them started the count
    // again.
    harness.advance(50.f);
    harness.tap(lumen::Vec2(300, 300));
    EXPECT_EQ(watch.check(), "");
    harness.advance(50.f);
    EXPECT_EQ(watch.check(), "");  // 52 s since the claim
}

}  // namespace
