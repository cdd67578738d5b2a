// Parts nothing opens in play: score bookkeeping, the pause overlay, the input layer, the
// delegates' defaults; and the stage base's services.
#include <algorithm>
#include <memory>

#include "PlayTestSupport.h"
#include "core/MeterSprite.h"
#include "core/SoundManager.h"
#include "play/GameStage.h"
#include "play/InputLayer.h"
#include "play/PauseDelegate.h"
#include "play/PauseLayer.h"
#include "play/TouchDelegate.h"

using playtest::PlayTest;

namespace {

// --- score bookkeeping --------------------------------------------------------------------------

TEST_F(PlayTest, ScoreAddsOnlyOnceStartedAndUpdatesOnlyUpwards) {
    GameScene* scene = enter(1);
    // Cleared explicitly, so the test does not rely on the state enter leaves; addScore has to
    // ignore the 5 while the flag is off.
    scene->setIsGameStart(false);
    scene->addScore(5);
    EXPECT_EQ(scene->getScore(), 0);
    scene->setIsGameStart(true);
    scene->addScore(7);
    EXPECT_EQ(scene->getScore(), 7);
    // updateScore replaces the score with a higher one and does not add: 3 leaves 7 alone, and 9
    // gives 9, not 16.
    scene->updateScore(3);
    EXPECT_EQ(scene->getScore(), 7);
    scene->updateScore(9);
    EXPECT_EQ(scene->getScore(), 9);
    // The score calls above ran with no label present, so they must not depend on one.
    EXPECT_EQ(scene->getScoreLabel(), nullptr);
    EXPECT_EQ(scene->getPauseMenu(), nullptr);
    EXPECT_EQ(scene->getInputLayer(), nullptr);

    // Different numbers for the two modes, so that reading the wrong store shows.
    PrivateUserDefault::setPremiumBestScore(2, 42);
    PrivateUserDefault::setNormalBestScore(2, 17);
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Premium, 2), 42);
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Normal, 2), 17);
    // A mode value that is neither Premium nor Normal reads as 0, and the write below must not end
    // up in the Normal store.
    EXPECT_EQ(GameScene::getBestPoint(static_cast<GameMode>(2), 2), 0);
    GameScene::setBestPoint(static_cast<GameMode>(2), 2, 99);
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Normal, 2), 17);

    scene->gameTapStart();
    EXPECT_NE(scene->getChildByTag(GameScene::kStartSignTag), nullptr);
    // Starting has to clear the sign that gameTapStart put up, along with the dimmer and the help.
    scene->gameStart();
    for (int tag :
         {GameScene::kStartDimmerTag, GameScene::kStartHelpTag, GameScene::kStartSignTag}) {
        EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
    }
}

// --- pause overlay ------------------------------------------------------------------------------

TEST_F(PlayTest, PauseOverlayOpensOnceAndBackToGameResumes) {
    GameScene* scene = enter(1);
    // Music has to be playing first, or the paused and resumed states checked below would show
    // nothing.
    SoundManager::getInstance()->playBackgroundMusic("BGM_main.mp3");
    scene->pauseGame(false);
    scene->pauseGame(false);
    // Counted by type over all children, because a lookup by tag returns one match and would hide
    // a second overlay left by the second call.
    size_t overlays = 0;
    for (lumen::Node* child : scene->getChildren())
        overlays += dynamic_cast<PauseLayer*>(child) != nullptr;
    EXPECT_EQ(overlays, 1u);
    auto* overlay = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameScene::kPauseLayerTag));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getDelegate(), static_cast<PauseDelegate*>(scene));
    ASSERT_NE(overlay->getMenu(), nullptr);
    EXPECT_TRUE(paused());
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PAUSED);

    // The overlay's own menu has to keep taking touches while the game is paused, otherwise there
    // would be no way back.
    ASSERT_TRUE(harness.tapNode(overlay->getMenu()->getChildByTag(4)));
    harness.step(1);
    // Looked up through the scene, since the overlay has been taken out and the old pointer may no
    // longer be valid.
    EXPECT_EQ(scene->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    EXPECT_FALSE(paused());
    EXPECT_EQ(harness.audio().getMusicState(), lumen::AudioEngine::MusicState::PLAYING);
}

TEST_F(PlayTest, PauseOverlayBackToTitleEndsThePlay) {
    GameScene* scene = enter(1);
    scene->pauseGame(false);
    auto* overlay = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameScene::kPauseLayerTag));
    ASSERT_NE(overlay, nullptr);
    playtest::resetDevice();
    lumen::Node* title = overlay->getMenu()->getChildByTag(5);
    ASSERT_TRUE(harness.tapNode(title));
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_FALSE(paused());
    EXPECT_TRUE(traced("effect SE_btn.mp3"));
    const std::string calls = playtest::javaCalls();
    const size_t code = calls.find("onSceneEnter(1)");
    ASSERT_NE(code, std::string::npos) << calls;
    // The search starts where the first call was found, so this checks the order as well: the ad
    // call has to follow the scene report.
    EXPECT_NE(calls.find("showOptionalAdRank", code), std::string::npos) << calls;
    harness.advance(0.9f);
    // The old scene may be gone after the change, so its pointer is compared and not followed.
    EXPECT_NE(harness.scene(), scene);
    EXPECT_STREQ(harness.scene()->getClassName(), "TitleLayer");
}

TEST_F(PlayTest, LoadingMeterFillsInThreePushesAndEnablesStart) {
    // The fill draws on random numbers. Fixed seeds make each run repeatable, and three of them
    // keep the bounds below from resting on a single sequence.
    for (uint32_t seed : {1u, 7u, 12345u}) {
        lumen::SystemSeam::seedRandom(seed);
        // An empty scene shows that the loading form works without a GameScene: the play button
        // reports through the callback given to create.
        lumen::Scene* bare = lumen::Scene::create();
        lumen::Director::getInstance()->replaceScene(bare);
        harness.step(1);
        int played = 0;
        PauseLayer* overlay = PauseLayer::create([&played] { ++played; }, true);
        ASSERT_NE(overlay, nullptr);
        bare->addChild(overlay);
        auto* meter = dynamic_cast<MeterSprite*>(overlay->getChildByTag(PauseLayer::kMeterTag));
        ASSERT_NE(meter, nullptr);
        auto* start =
            dynamic_cast<lumen::MenuItem*>(overlay->getChildByTag(PauseLayer::kStartMenuTag)
                                               ->getChildByTag(PauseLayer::kStartButtonTag));
        ASSERT_NE(start, nullptr);
        float highest = 0.f;
        int frames = 0;
        // The limit of 360 frames turns a button that is never enabled into a failed check instead
        // of an endless loop.
        while (!start->isEnabled() && frames < 6 * 60) {
            harness.step(1);
            ++frames;
            highest = std::max(highest, meter->getPercentage());
            // Checked on every frame, since an overshoot pulled back to 100 at the end would not
            // show in the final value.
            EXPECT_LE(meter->getPercentage(), 100.f);
        }
        EXPECT_TRUE(start->isEnabled()) << seed;
        // The bounds are 239 and 301 frames: four to five seconds at 60 frames a second, with one
        // frame of slack at each end.
        EXPECT_GE(frames, 4 * 60 - 1) << seed;
        EXPECT_LE(frames, 5 * 60 + 1) << seed;
        EXPECT_FLOAT_EQ(meter->getPercentage(), 100.f);
        EXPECT_FALSE(overlay->getChildByTag(PauseLayer::kCaptionTag)->isVisible());
        ASSERT_TRUE(harness.tapNode(start));
        EXPECT_EQ(played, 1);
        // Pressing play runs the callback but leaves the overlay in place; taking it away is up to
        // the caller.
        EXPECT_NE(overlay->getParent(), nullptr);
    }
}

TEST(Delegates, DefaultsAcceptEveryReport) {
    // The empty body matters: it compiles only while neither delegate has a pure virtual method,
    // so a new report needs a default too.
    struct Quiet : PauseDelegate, TouchDelegate {
    } quiet;
    PauseDelegate& pause = quiet;
    pause.restartTouched();
    pause.titleTouched();
    pause.moreAppsTouched();
    pause.playTouched();
    TouchDelegate& touch = quiet;
    touch.setTouchStatus(InputLayer::TouchStatus::Left);
    touch.changeTouchStatus(InputLayer::TouchStatus::Right);
    touch.changeTouchMoved(lumen::Vec2(1.f, 2.f));
    touch.touchBegan(lumen::Vec2());
    touch.touchMoved(lumen::Vec2());
    touch.touchEnded(lumen::Vec2());
    // The defaults have to cope with an empty touch list and no event.
    touch.touchesBegan({}, nullptr);
    touch.touchesCancelled({}, nullptr);
    EXPECT_EQ(static_cast<int>(InputLayer::TouchStatus::None), 1);
    EXPECT_EQ(static_cast<int>(InputLayer::TouchStatus::Left), 2);
    EXPECT_EQ(static_cast<int>(InputLayer::TouchStatus::Right), 4);
}

// --- input layer --------------------------------------------------------------------------------

struct Recorder : TouchDelegate {
    void changeTouchStatus(InputLayer::TouchStatus s) override {
        // The number is logged, so in the expected logs 1 stands for None, 2 for Left and 4 for
        // Right.
        log.push_back("status " + std::to_string(static_cast<int>(s)));
    }
    void changeTouchMoved(lumen::Vec2 d) override {
        // Casting to int keeps the text independent of how floats are printed; the tests use whole
        // points, so nothing is lost.
        log.push_back("moved " + std::to_string(static_cast<int>(d.x)) + "," +
                      std::to_string(static_cast<int>(d.y)));
    }
    void touchBegan(lumen::Vec2 p) override {
        // The x alone is logged, which is why the fingers in the tests have different x values.
        // touchMoved is not overridden, so it leaves no entry.
        log.push_back("began " + std::to_string(static_cast<int>(p.x)));
    }
    void touchEnded(lumen::Vec2 p) override {
        log.push_back("ended " + std::to_string(static_cast<int>(p.x)));
    }
    std::vector<std::string> log;
};

// Puts an input layer into stage 11 with the recorder as its delegate. Each test starts with the
// layer in its game and an empty log, so an expected log lists just the touches of that test.
class InputLayerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        scene = enter(11);
        layer = InputLayer::create();
        ASSERT_NE(layer, nullptr);
        layer->setTouchDelegate(&recorder);
        scene->getGameLayer()->addChild(layer, 2, 2);
        // The first completed tap starts the layer's game.
        harness.tap(lumen::Vec2(100.f, 100.f));
        ASSERT_TRUE(layer->isInGame());
        // Drops whatever the opening tap reported.
        recorder.log.clear();
    }
    lumen::Touch* finger(int id, const lumen::Vec2& at) {
        // The layer gets raw pointers, and one touch is used in several events. The fixture owns
        // the touches, and holding them by unique_ptr keeps their addresses fixed while the vector
        // grows.
        fingers.push_back(std::make_unique<lumen::Touch>(id, at));
        return fingers.back().get();
    }
    GameScene* scene = nullptr;
    InputLayer* layer = nullptr;
    Recorder recorder;
    std::vector<std::unique_ptr<lumen::Touch>> fingers;
};

TEST_F(InputLayerTest, HalvesMovesAndAFingerAtTheOrigin) {
    EXPECT_EQ(scene->getInputLayer(), layer);
    harness.press(lumen::Vec2(160.f, 50.f));  // exactly half the width: left
    harness.move(lumen::Vec2(0.f, 0.f));      // a real position at the origin
    harness.move(lumen::Vec2(200.f, 10.f));
    harness.release(lumen::Vec2(200.f, 10.f));
    // A status is reported when it changes, ahead of the move that caused it. The press at 160
    // gives 2; the move to 0 stays left and logs no status; the move to 200 crosses the middle and
    // gives 4; the release ends with 1.
    const std::vector<std::string> expected = {"began 160",    "status 2",  "moved 0,0", "status 4",
                                               "moved 200,10", "ended 200", "status 1"};
    EXPECT_EQ(recorder.log, expected);

    // Once the game is over the layer has to stay silent, even for a complete tap.
    scene->setIsGameOver(true);
    recorder.log.clear();
    harness.tap(lumen::Vec2(10.f, 10.f));
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(InputLayerTest, MarkersForManyFingersAndCancelledOnes) {
    // The handlers are called directly so that both fingers arrive in one event. The ids 0 and 7
    // leave a gap, so a marker has to be found by its id and not by its place in the list.
    layer->onTouchesBegan({finger(0, {10.f, 10.f}), finger(7, {300.f, 20.f})}, nullptr);
    ASSERT_EQ(InputLayer::getActiveMarkerCount(), 2u);
    ASSERT_NE(InputLayer::getMarker(7), nullptr);
    EXPECT_EQ(InputLayer::getMarker(7)->getTouchColor(), lumen::Color3B(0, 255, 0));

    // Lifting the second finger hands over to the first.
    recorder.log.clear();
    layer->onTouchesEnded({fingers[1].get()}, nullptr);
    // No end is reported for the lifted finger. The remaining one begins anew at 10, which lies in
    // the left half, so the status goes to 2.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"began 10", "status 2"}));

    layer->onTouchesCancelled({fingers[0].get()}, nullptr);
    // The marker count is asked of the class and not of this layer, so a cancelled finger that
    // kept its marker would still be counted afterwards.
    EXPECT_EQ(InputLayer::getActiveMarkerCount(), 0u);
    recorder.log.clear();
    layer->onTouchesBegan({finger(3, {250.f, 10.f})}, nullptr);
    // The finger just added is the last in the vector. Its full sequence from began to status 1
    // shows that the cancelled finger no longer counts as down.
    layer->onTouchesEnded({fingers.back().get()}, nullptr);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"began 250", "status 4", "ended 250", "status 1"}));
}

// --- stage base ---------------------------------------------------------------------------------

class BareStage : public GameStage {
public:
    static BareStage* create() {
        // Adds nothing to the base, so the values checked in the test are those GameStage itself
        // sets up.
        auto* stage = new BareStage();
        return lumen::finishCreate(stage, stage->init());
    }
};

TEST_F(PlayTest, StageBaseBarrierPanelAndDefaults) {
    GameScene* scene = enter(11);
    BareStage* stage = BareStage::create();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isConstructed);
    EXPECT_FALSE(stage->inputEnabled);
    scene->getGameLayer()->addChild(stage, 1, 1);
    EXPECT_EQ(stage->getGameLayer(), scene->getGameLayer());
    EXPECT_EQ(stage->getGameLayer()->getGameScene(), scene);

    StageManager::getInstance()->setCurrStage(6);
    PrivateUserDefault::setIsExistsPanel(6, true);
    // The answer follows the current stage and not the stage object: the same object says true at
    // 6 and false at 5.
    EXPECT_TRUE(stage->checkPanelExists());
    StageManager::getInstance()->setCurrStage(5);
    EXPECT_FALSE(stage->checkPanelExists());

    // Something to tap below the pop-up, a button above its colour layer.
    int below = 0;
    int above = 0;
    auto* target = lumen::TouchOneByOneListener::create();
    // Counts the touch and then returns true, claiming it.
    target->onTouchBegan = [&below](lumen::Touch*, lumen::Event*) { return ++below, true; };
    lumen::Node* under = lumen::Node::create();
    stage->addChild(under, 0);
    // Touches are offered from front to back. The target is at order 0, the shade at 5 and the
    // button's menu at 6, so a barrier on the shade has to stop the target and leave the button
    // alone.
    lumen::Director::getInstance()->getEventHub()->addListenerWithSceneGraphPriority(target, under);
    auto* shade = lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, 100), 320.f, 568.f);
    stage->addChild(shade, 5);
    lumen::MenuItem* button = lumen::MenuItem::create([&above](lumen::RefCounted*) { ++above; });
    button->setContentSize(lumen::Size(40.f, 40.f));
    button->setPosition(160.f, 300.f);
    stage->addChild(lumen::Menu::create(button), 6);

    stage->setSwallowForLayer(shade, true);
    // The repeated call must not stack a second barrier. If it did, the single release further
    // down would leave one in place and the last tap would not get through.
    stage->setSwallowForLayer(shade, true);
    // This spot is well away from the button, so nothing but the barrier can keep the tap from the
    // target.
    harness.tap(lumen::Vec2(20.f, 20.f));
    EXPECT_EQ(below, 0);
    harness.tap(host::Harness::worldCentre(button));
    EXPECT_EQ(above, 1);
    stage->setSwallowForLayer(shade, false);
    // A frame passes between lifting the barrier and the next tap.
    harness.step(1);
    harness.tap(lumen::Vec2(20.f, 20.f));
    // Exactly one: the tap made behind the barrier must not be delivered late.
    EXPECT_EQ(below, 1);
}

}  // namespace
