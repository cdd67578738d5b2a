/*
 * Tests the stage where an egg is hatched by a long touch and a rooster then brings the key, with
 * a native advertisement shown in the second room. The fixture records selected Java calls through
 * a trace sink and offers helpers that hold, tap and hatch the egg or wait for the rooster. Tests
 * build on these in a fixed order: go to room 2, hatch, wait for the arrival, then take the key.
 * Much of the code checks what happens on leaving a room or the stage partway, when actions,
 * sounds and the advertisement have to stop. Times are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioEngine.h"
#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "stages/GameStage3.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

constexpr const char* kClearText = "たまごを孵化させると、\n鍵を持ってきてくれました";
// The recorded calls are compared as whole strings, so a change in the arguments or their spacing
// fails the advertisement tests.
constexpr const char* kAdHidden = "showOptionalNativeRectAd(false, -1)";
constexpr const char* kAdShown = "showOptionalNativeRectAd(true, -1)";

// Starts the Java side of the harness, on which the recorded calls depend. The construction tests
// look at nodes only and use plain options.
host::HarnessOptions withJava(float width = 640.f, float height = 1136.f) {
    host::HarnessOptions options = stagetest::optionsForFrame(width, height);
    options.startJvm = true;
    return options;
}

// A stage-3 play scene with the Java calls of the advertisement and the vibration recorded.
class Stage3 : public ::testing::Test {
protected:
    explicit Stage3(const host::HarnessOptions& options = withJava()) : play(3, options) {}
    void SetUp() override {
        // Installed before start() because the stage already places the advertisement while it is
        // being built, and a test below expects that call first in the list.
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            if (kind != "java") return;
            for (const char* method :
                 {"showOptionalNativeRectAd", "updateNativeRectAdsFrame", "vibrate"}) {
                // rfind with position 0 can match only at the start of the string, so this is a
                // prefix test: "vibrate()" passes for "vibrate", but a call that merely mentions
                // the name later does not.
                if (detail.rfind(method, 0) == 0) javaCalls.push_back(detail);
            }
        });
        ASSERT_TRUE(play.start());
        stage = play.stageAs<GameStage3>();
        ASSERT_NE(stage, nullptr);
    }
    // The sink holds a pointer to this fixture. Members are destroyed in reverse order, javaCalls
    // before play, so a Java call traced while the scene is torn down would otherwise write to a
    // vector that is already gone.
    void TearDown() override { lumen::Trace::setSink(nullptr); }

    void goToRoom2() {
        play.tapArrow(stage->rightArrowMenu);
        ASSERT_EQ(stage->currentRoom, 2);
    }
    // Press and release are separate so that a test can run frames in between; the length of that
    // gap decides whether the touch is a tap or a hold.
    void pressEgg() { play.harness.press(Harness::worldCentre(stage->egg)); }
    void releaseEgg() { play.harness.release(Harness::worldCentre(stage->egg)); }
    void tapEgg(int times) {
        for (int i = 0; i < times; ++i) play.harness.tap(Harness::worldCentre(stage->egg));
    }
    // Holds the egg for whole frames of 1/60 s.
    void holdEgg(int frames) {
        pressEgg();
        play.harness.step(frames);
    }
    // From the end of the hatch: the chick and the rooster's timeline.
    void hatch() {
        // 600 frames are the full 10 seconds that hatching needs. The crack animation then takes
        // one second, which the 1.1 second limit just covers.
        holdEgg(600);
        releaseEgg();
        ASSERT_TRUE(play.harness.runUntil([&] { return stage->chick->isVisible(); }, 1.1f));
    }
    void roosterArrives() {
        // The rooster arrives 8.5 seconds after the chick appears, so 9 seconds is enough when the
        // wait starts right after hatch().
        ASSERT_TRUE(play.harness.runUntil([&] { return stage->rooster->isRoosterArrived; }, 9.f));
    }
    // A point 20 points in from the top left corner of the rooster's box, the part that answers
    // touches. It is worked out anew on each call because the rooster moves: a box with left edge
    // 120 and top 270 gives (140, 250).
    lumen::Vec2 roosterCorner() const {
        const lumen::Rect box = Harness::worldBox(stage->rooster);
        return {box.getMinX() + 20.f, box.getMaxY() - 20.f};
    }
    // Looks the sound up by the id the stage holds at this moment. That id is -1 until the chick
    // has chirped, so call this only after hatch().
    const lumen::AudioEngine::Effect* chirp() const {
        return play.harness.audio().findEffect(static_cast<unsigned>(stage->chickSoundId));
    }
    bool adShowing() const { return StageManager::getInstance()->getisNativeAdDisplay(); }
    // Callers take javaCalls.size() as a mark before an action and pass it here. Frame updates and
    // vibrations recorded since then are left out, so only the show and hide calls are compared,
    // in order.
    std::vector<std::string> adCallsSince(size_t from) const {
        std::vector<std::string> calls;
        for (size_t i = from; i < javaCalls.size(); ++i) {
            if (javaCalls[i].rfind("showOptionalNativeRectAd", 0) == 0)
                calls.push_back(javaCalls[i]);
        }
        return calls;
    }

    PlayScene play;
    GameStage3* stage = nullptr;
    std::vector<std::string> javaCalls;
};

// --- construction table (the 768 x 1024 frame gives a window of 320 x 427)
// ------------------------------------------------------------------------

struct Placed {
    // One expected sprite. The position is in the space of its parent, which for the key is the
    // rooster and not a room.
    const char* what;
    int parentTag;  // -1: on the rooster
    int tag;
    const char* frame;
    Vec2 anchor;
    Vec2 position;
    bool visible;
};

// One screen size with its expected rows. The order of the rows matters, because the test also
// reads the nest as row 3 and the rooster as row 6.
struct Shape {
    float frameWidth, frameHeight;
    std::vector<Placed> rows;
    Vec2 adFrameSize;
};

class Stage3Construction : public ::testing::TestWithParam<Shape> {};

// Checks each sprite against its row, then that the stage's own pointers lead to the same nodes,
// and last the start and home points that the animations use.
TEST_P(Stage3Construction, PlacesEveryRoomNodeOnItsTagAndPoint) {
    const Shape& shape = GetParam();
    PlayScene play(3, stagetest::optionsForFrame(shape.frameWidth, shape.frameHeight));
    ASSERT_TRUE(play.start());
    auto* stage = play.stageAs<GameStage3>();
    ASSERT_NE(stage, nullptr);
    const float width = stage->winSize.width;

    lumen::Node* room1 = stage->getChildByTag(6);
    lumen::Node* room2 = stage->getChildByTag(9);
    ASSERT_NE(room1, nullptr);
    ASSERT_NE(room2, nullptr);
    EXPECT_EQ(stage->rooms, (std::vector<lumen::Layer*>{static_cast<lumen::Layer*>(room1),
                                                        static_cast<lumen::Layer*>(room2)}));
    EXPECT_EQ(room1->getPosition(), Vec2(0.f, 0.f));
    // Room 2 stands one screen width to the right of room 1, so moving between rooms is a matter
    // of sliding by that width.
    EXPECT_EQ(room2->getPosition(), Vec2(width, 0.f));

    for (const Placed& row : shape.rows) {
        SCOPED_TRACE(row.what);
        // The key hangs on the rooster, which is a child of room 2 and not of the stage, so it
        // cannot be found by a tag lookup on the stage.
        lumen::Node* parent = row.parentTag < 0 ? static_cast<lumen::Node*>(stage->rooster)
                                                : stage->getChildByTag(row.parentTag);
        ASSERT_NE(parent, nullptr);
        auto* node = dynamic_cast<lumen::Sprite*>(parent->getChildByTag(row.tag));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getFrameName(), row.frame);
        EXPECT_EQ(node->getLocalZOrder(), row.tag);
        EXPECT_NEAR(node->getAnchorPoint().x, row.anchor.x, 1e-4);
        EXPECT_NEAR(node->getAnchorPoint().y, row.anchor.y, 1e-4);
        EXPECT_NEAR(node->getPositionX(), row.position.x, 0.01);
        EXPECT_NEAR(node->getPositionY(), row.position.y, 0.01);
        EXPECT_EQ(node->isVisible(), row.visible);
    }

    EXPECT_EQ(room1->getChildByTag(7), stage->door);
    EXPECT_EQ(room2->getChildByTag(11), stage->nest);
    EXPECT_EQ(room2->getChildByTag(12), stage->egg);
    EXPECT_EQ(room2->getChildByTag(13), stage->chick);
    EXPECT_EQ(room2->getChildByTag(14), stage->rooster);
    EXPECT_EQ(stage->rooster->getChildByTag(ObjectSprite::kAttachTag), stage->keyItem);
    EXPECT_EQ(stage->nest->getScale(), stage->baseScale);
    // The rooster is not scaled to the screen. That is why the key's place on it is (10, 78) in
    // both tables, while the nest and the advertisement frame shrink on the wide shape.
    EXPECT_EQ(stage->rooster->getScale(), 1.f);
    // The key's room is the rooster's tag, 14, because the rooster is what carries it.
    EXPECT_EQ(stage->keyItem->room, 14);
    EXPECT_EQ(stage->keyItem->dropTargets, std::vector<ObjectSprite*>{stage->door});
    auto* panel = dynamic_cast<ItemSprite*>(room1->getChildByTag(8));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->dropTargets.empty());

    // The frame follows the scale: 285 * 427 / 568 = 214.25 points wide on the wide shape.
    const lumen::Size ad = room2->getChildByTag(10)->getBoundingBox().size;
    EXPECT_NEAR(ad.width, shape.adFrameSize.x, 0.01);
    EXPECT_NEAR(ad.height, shape.adFrameSize.y, 0.01);

    // Where the egg, chick and rooster come back to, and where the rooster walks.
    EXPECT_EQ(stage->egg->startPosition, stage->egg->getPosition());
    EXPECT_NEAR(stage->chick->startPosition.x, 160.f, 0.01);
    // Row 3 is the nest: the chick starts its walk at the nest's height.
    EXPECT_NEAR(stage->chick->startPosition.y, shape.rows[3].position.y, 0.01);
    // The chick's home is a point far off screen, where it is kept hidden until the egg opens.
    EXPECT_EQ(stage->chick->homePosition, Vec2(-1000.f, -1000.f));
    EXPECT_EQ(stage->rooster->startPosition, stage->rooster->getPosition());
    EXPECT_NEAR(stage->rooster->homePosition.x, 160.f, 0.01);
    // Row 6 is the rooster: it walks level, so home and start share the same height.
    EXPECT_NEAR(stage->rooster->homePosition.y, shape.rows[6].position.y, 0.01);
    // No sound has been started yet, and no shake has been asked for.
    EXPECT_EQ(stage->chickSoundId, -1);
    EXPECT_EQ(stage->eggShakeFlags, (std::array<bool, 4>{}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Stage3Construction,
    ::testing::Values(
        Shape{640.f,
              1136.f,
              {
                  {"door", 6, 7, "ob_door_1.png", {1.f, 0.f}, {300.f, 268.f}, true},
                  {"panel", 6, 8, "ob_panel_3.png", {0.f, 0.5f}, {30.f, 368.f}, true},
                  {"ad frame", 9, 10, "ob_ad_frame.png", {0.5f, 0.5f}, {160.f, 417.75f}, true},
                  {"nest", 9, 11, "ob_nest.png", {0.5f, 0.5f}, {160.f, 210.16f}, true},
                  {"egg", 9, 12, "ob_egg_1.png", {0.5f, 0.f}, {160.f, 195.16f}, true},
                  {"chick", 9, 13, "ob_chick_1.png", {0.5f, 0.5f}, {-1000.f, -1000.f}, false},
                  {"rooster", 9, 14, "ob_cock_1.png", {0.f, 0.5f}, {320.f, 230.16f}, true},
                  {"key", -1, 99, "ob_key.png", {0.5f, 0.5f}, {10.f, 78.f}, false},
              },
              {285.f, 237.5f}},
        Shape{768.f,
              1024.f,
              {
                  {"door", 6, 7, "ob_door_1.png", {1.f, 0.f}, {300.f, 201.4718f}, true},
                  {"panel", 6, 8, "ob_panel_3.png", {0.f, 0.5f}, {30.f, 276.6479f}, true},
                  {"ad frame", 9, 10, "ob_ad_frame.png", {0.5f, 0.5f}, {160.f, 317.7716f}, true},
                  {"nest", 9, 11, "ob_nest.png", {0.5f, 0.5f}, {160.f, 157.99f}, true},
                  {"egg", 9, 12, "ob_egg_1.png", {0.5f, 0.f}, {160.f, 149.196f}, true},
                  {"chick", 9, 13, "ob_chick_1.png", {0.5f, 0.5f}, {-1000.f, -1000.f}, false},
                  {"rooster", 9, 14, "ob_cock_1.png", {0.f, 0.5f}, {320.f, 177.99f}, true},
                  {"key", -1, 99, "ob_key.png", {0.5f, 0.5f}, {10.f, 78.f}, false},
              },
              {214.2518f, 178.5431f}}));

TEST(Stage3Panel, AFoundPanelIsNotPlacedAgain) {
    PlayScene play(3);
    // The flag is stored before start(), as the stage leaves the panel out while building the
    // room.
    PrivateUserDefault::setIsExistsPanel(3, true);
    ASSERT_TRUE(play.start());
    EXPECT_EQ(play.stage()->getChildByTag(6)->getChildByTag(8), nullptr);
}

// --- warming and cracking the egg --------------------------------------------------------------

int shakesRequested(const GameStage3* stage) {
    // Each flag adds 0 or 1, so the sum is the number of shakes asked for during the present hold,
    // from 0 to 4.
    int n = 0;
    for (bool requested : stage->eggShakeFlags) n += requested;
    return n;
}

TEST_F(Stage3, AHoldShakesAtTwoFourSixAndEightSecondsAndHatchesAtTen) {
    goToRoom2();
    pressEgg();
    struct Mark {
        int frame;  // frames of 1/60 s held
        int shakes;
        bool hatching;
    };
    // The marks come in pairs, the last frame before a change and the frame of the change. Frame
    // 119 has no shake and 120 has the first; 599 is not hatching and 600 is.
    const Mark marks[] = {{119, 0, false}, {120, 1, false}, {239, 1, false}, {240, 2, false},
                          {359, 2, false}, {360, 3, false}, {479, 3, false}, {480, 4, false},
                          {599, 4, false}, {600, 4, true}};
    int held = 0;
    for (const Mark& mark : marks) {
        // Marks are totals since the press, so only the difference is run: from 120 to 239 that is
        // 119 frames.
        play.harness.step(mark.frame - held);
        held = mark.frame;
        SCOPED_TRACE(held);
        EXPECT_EQ(shakesRequested(stage), mark.shakes);
        EXPECT_EQ(stage->egg->isEggHatching, mark.hatching);
    }
    // One vibration for each shake and none for the hatch itself.
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "vibrate()"), 4);
    EXPECT_EQ(play.effectCount("SE_block.mp3"), 1) << "the hatch's crack";
    releaseEgg();
    // A hold this long does not add to the tap count.
    EXPECT_EQ(stage->egg->tapCount, 0);

    // The crack frames from the first run 1 s, then the chick comes out chirping.
    play.harness.advance(0.95f);
    EXPECT_FALSE(stage->chick->isVisible());
    ASSERT_TRUE(play.harness.runUntil([&] { return stage->chick->isVisible(); }, 0.1f));
    EXPECT_FALSE(stage->egg->isVisible());
    EXPECT_EQ(stage->egg->getFrameName(), "ob_egg_10.png");
    ASSERT_NE(chirp(), nullptr);
    EXPECT_EQ(chirp()->file, "SE_chick.mp3");
    EXPECT_TRUE(chirp()->loop);
}

// Stops six frames short of hatching. Lifting the finger clears the time held and all the shake
// flags, so the next hold needs its own full 120 frames for a first shake.
TEST_F(Stage3, LiftingTheFingerLosesTheWarmth) {
    goToRoom2();
    holdEgg(594);  // 9.9 s
    releaseEgg();
    EXPECT_FALSE(stage->egg->isEggHatching);
    EXPECT_EQ(stage->egg->tapCount, 0);
    EXPECT_EQ(shakesRequested(stage), 0);
    play.harness.advance(2.f);
    EXPECT_FALSE(stage->egg->isEggHatching);
    EXPECT_FALSE(stage->chick->isVisible());

    // The next hold counts from 0 again.
    holdEgg(119);
    EXPECT_EQ(shakesRequested(stage), 0);
    play.harness.step(1);
    EXPECT_EQ(shakesRequested(stage), 1);
    releaseEgg();
}

TEST_F(Stage3, ATouchIsATapBelowTwoSeconds) {
    goToRoom2();
    // The tap count adds up over the four touches: 1 frame makes it 1, 119 frames make it 2, and
    // the touches of 120 and 240 frames leave it at 2.
    for (const auto& [frames, taps] : {std::pair{1, 1}, {119, 2}, {120, 2}, {240, 2}}) {
        SCOPED_TRACE(frames);
        holdEgg(frames);
        releaseEgg();
        EXPECT_EQ(stage->egg->tapCount, taps);
        play.harness.advance(1.f);  // lets a shake end
    }
}

// Walks through 99 taps and checks the picture after each. For example, taps 4 to 6 show frame 3,
// tap 7 brings frame 4, and from tap 65 on frame 9 stays.
TEST_F(Stage3, TapsCrackTheEggStepByStep) {
    goToRoom2();
    // Tap counts at which the picture changes, with the frame shown from there.
    const std::vector<std::pair<int, int>> changes = {{2, 2},  {4, 3},  {7, 4},  {12, 5},
                                                      {19, 6}, {29, 7}, {45, 8}, {65, 9}};
    int frame = 1;
    int sounds = 0;
    size_t next = 0;
    for (int tap = 1; tap <= 99; ++tap) {
        tapEgg(1);
        // Moves one entry on when its tap count is reached, so picture and sound must change on
        // that tap and on none between. After tap 65 the index is past the end, and the size check
        // guards the lookup.
        if (next < changes.size() && changes[next].first == tap) {
            frame = changes[next++].second;
            sounds += 1;
        }
        SCOPED_TRACE(tap);
        ASSERT_EQ(stage->egg->getFrameName(), "ob_egg_" + std::to_string(frame) + ".png");
        ASSERT_EQ(play.effectCount("SE_block.mp3"), sounds);
        // The first tap leaves the egg whole; from the second it counts as cracked, which rules
        // out hatching.
        ASSERT_EQ(stage->egg->isEggCracked, tap >= 2);
        ASSERT_EQ(stage->egg->eggCrackFrame, frame);
    }
    EXPECT_FALSE(play.scene()->getIsGameOver());
}

TEST_F(Stage3, OnlyAnUncrackedEggShakesAndHatches) {
    goToRoom2();
    // The limit from both sides: after one tap a ten-second hold still gives four shakes and
    // hatches, after two it does nothing.
    for (const auto& [taps, hatches] : {std::pair{1, true}, {2, false}}) {
        SCOPED_TRACE(taps);
        tapEgg(taps);
        holdEgg(600);
        EXPECT_EQ(shakesRequested(stage), hatches ? 4 : 0);
        EXPECT_EQ(stage->egg->isEggHatching, hatches);
        releaseEgg();
        // Back in room 1 and again in room 2: a whole egg.
        play.tapArrow(stage->leftArrowMenu);
        goToRoom2();
    }
}

// The ninth crack sound comes with the last picture, after the eight that taps 2 to 65 made. The
// loss carries no text, hides the advertisement once and leaves the stage's stored state unlocked.
TEST_F(Stage3, TheHundredthTapEndsTheGameWithAnEmptyText) {
    goToRoom2();
    tapEgg(99);
    EXPECT_FALSE(play.scene()->getIsGameOver());
    const size_t before = javaCalls.size();
    tapEgg(1);
    EXPECT_EQ(stage->egg->getFrameName(), "ob_egg_10.png");
    EXPECT_EQ(play.effectCount("SE_block.mp3"), 9) << "the first tap shows the whole egg";
    ASSERT_TRUE(play.scene()->getIsGameOver());
    EXPECT_FALSE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), "");
    EXPECT_EQ(adCallsSince(before), std::vector<std::string>{kAdHidden});
    ASSERT_TRUE(play.harness.runUntil(
        [&] { return dynamic_cast<GameScene*>(play.harness.scene()) == nullptr; }, 3.f));
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(3), StageState::Unlocked);
}

// Once the shell is breaking, taps add neither to the count nor to the crack sounds. The single
// sound is the one made by the hatch.
TEST_F(Stage3, TouchesOnAHatchingEggAreNoTaps) {
    goToRoom2();
    holdEgg(600);
    releaseEgg();
    ASSERT_TRUE(stage->egg->isEggHatching);
    tapEgg(3);
    EXPECT_EQ(stage->egg->tapCount, 0);
    EXPECT_EQ(play.effectCount("SE_block.mp3"), 1);
}

// --- chick and rooster ---------------------------------------------------------------------------

TEST_F(Stage3, TheChickChirpsForItsWalkAndTheRoosterComesSixSecondsLater) {
    goToRoom2();
    hatch();  // the frame of playChickAnim
    const Vec2 chickStart = stage->chick->startPosition;
    EXPECT_EQ(stage->chick->getPosition(), chickStart);
    // Frame 149 is the last of the chick's walk and 150 ends it. The sound stops, the chick hides,
    // and it is put back at its start.
    play.harness.step(149);
    EXPECT_EQ(chirp()->state, lumen::AudioEngine::EffectState::PLAYING);
    EXPECT_LT(stage->chick->getPositionX(), chickStart.x);
    play.harness.step(1);  // 2.5 s
    EXPECT_EQ(chirp()->state, lumen::AudioEngine::EffectState::STOPPED);
    EXPECT_FALSE(stage->chick->isVisible());
    EXPECT_EQ(stage->chick->getPosition(), chickStart);

    const Vec2 roosterStart = stage->rooster->startPosition;
    // 150 + 210 = 360 frames, or 6.0 seconds: the rooster is sent now but has not moved. The next
    // frame shows its first step.
    play.harness.step(210);  // 6.0 s
    EXPECT_EQ(stage->rooster->getPosition(), roosterStart);
    play.harness.step(1);
    EXPECT_LT(stage->rooster->getPositionX(), roosterStart.x);
    // 361 + 148 = 509 frames, one short of the arrival at 510, which is 8.5 seconds.
    play.harness.step(148);
    EXPECT_FALSE(stage->rooster->isRoosterArrived);
    play.harness.step(1);  // 8.5 s
    EXPECT_TRUE(stage->rooster->isRoosterArrived);
    EXPECT_EQ(stage->rooster->getFrameName(), "ob_cock_3.png");
    const float half = 0.5f * stage->rooster->getBoundingBox().size.width;
    // The rooster is anchored at its left edge. Stopping half its width left of home puts its
    // middle on the home point.
    EXPECT_NEAR(stage->rooster->getPositionX(), stage->rooster->homePosition.x - half, 0.01);
    EXPECT_EQ(stage->rooster->getPositionY(), roosterStart.y);
}

TEST_F(Stage3, LeavingRoom2BeforeTheRoosterArrivesPutsEverythingBack) {
    goToRoom2();
    // While the chick walks, in the pause before the rooster, and while the rooster walks in.
    for (float leaveAfter : {1.f, 4.f, 7.f}) {
        SCOPED_TRACE(leaveAfter);
        hatch();
        play.harness.advance(leaveAfter);
        // Read before the move, so the sound is looked up by the id it was started with, whatever
        // the stage keeps after its reset.
        const int chirpId = stage->chickSoundId;
        play.tapArrow(stage->leftArrowMenu);
        EXPECT_EQ(play.harness.audio().findEffect(static_cast<unsigned>(chirpId))->state,
                  lumen::AudioEngine::EffectState::STOPPED);
        EXPECT_TRUE(stage->egg->isVisible());
        EXPECT_EQ(stage->egg->getFrameName(), "ob_egg_1.png");
        EXPECT_EQ(stage->egg->getPosition(), stage->egg->startPosition);
        EXPECT_FALSE(stage->egg->isEggHatching);
        EXPECT_FALSE(stage->chick->isVisible());
        // Off screen again, as when the stage was built, and not at the start of its walk.
        EXPECT_EQ(stage->chick->getPosition(), Vec2(-1000.f, -1000.f));
        EXPECT_EQ(stage->rooster->getPosition(), stage->rooster->startPosition);
        EXPECT_EQ(stage->rooster->getFrameName(), "ob_cock_1.png");

        // Whatever was pending is gone: back in room 2 no rooster comes.
        goToRoom2();
        // Longer than the 8.5 seconds the whole sequence takes, so a timer left over from the
        // earlier hatch would have shown itself.
        play.harness.advance(9.f);
        EXPECT_FALSE(stage->rooster->isRoosterArrived);
        EXPECT_EQ(stage->rooster->getPosition(), stage->rooster->startPosition);
    }
}

// The arrival is the point of no return. Before it, leaving room 2 resets the scene; after it,
// leaving must not cost the player the key, and the egg stays gone.
TEST_F(Stage3, LeavingAfterTheRoosterArrivedKeepsItAndTheKey) {
    goToRoom2();
    hatch();
    roosterArrives();
    const Vec2 arrivedAt = stage->rooster->getPosition();
    play.tapArrow(stage->leftArrowMenu);
    goToRoom2();
    EXPECT_EQ(stage->rooster->getPosition(), arrivedAt);
    EXPECT_TRUE(stage->rooster->isRoosterArrived);
    EXPECT_FALSE(stage->egg->isVisible());
    EXPECT_EQ(stage->rooster->getChildByTag(ObjectSprite::kAttachTag), stage->keyItem);
}

TEST_F(Stage3, TheRoosterIsSentOnlyWhileRoom2IsOnScreen) {
    // Called directly, since an egg cannot be held from room 1. It shows that the check on the
    // current room belongs to sending the rooster and not just to the reset on leaving.
    stage->playChickAnim();  // as if hatched, with room 1 on screen
    play.harness.advance(9.f);
    EXPECT_FALSE(stage->rooster->isRoosterArrived);
    EXPECT_EQ(stage->rooster->getPosition(), stage->rooster->startPosition);
}

// The key stays on the rooster until its flight ends; tapped meanwhile (during the pop-up's
// close, during the flight), the rooster must not hand it over and box it a second time.
class Stage3HandOver : public Stage3, public ::testing::WithParamInterface<float> {};

// Two more taps on the rooster's corner must not start a second handover, and the box must hold
// the key once.
TEST_P(Stage3HandOver, TheKeyIsHandedOverOnce) {
    goToRoom2();
    hatch();
    roosterArrives();
    play.harness.tap(roosterCorner());
    ASSERT_EQ(stage->popupItem, stage->keyItem);
    play.harness.advance(0.8f);
    // The button is tapped directly, so that the next tap can come a chosen time after it, while
    // the pop-up is closing or the key is flying.
    play.harness.tapNode(play.closeButton());
    play.harness.advance(GetParam());
    play.harness.tap(roosterCorner());
    play.closePopUp();
    EXPECT_EQ(stage->items, std::vector<ItemSprite*>{stage->keyItem});
}

// 0.05 seconds falls within the closing of the pop-up, 0.3 seconds within the key's flight.
INSTANTIATE_TEST_SUITE_P(TapAfterClose, Stage3HandOver, ::testing::Values(0.05f, 0.3f));

TEST_F(Stage3, TheRoosterGivesTheKeyFromTheCornerOfItsBoxAfterArriving) {
    goToRoom2();
    hatch();
    // Between 6.0 and 8.5 seconds the rooster is moving and does not give the key, even when
    // touched on the right spot.
    play.harness.advance(6.5f);  // walking in
    play.harness.tap(roosterCorner());
    EXPECT_EQ(stage->popupItem, nullptr);
    roosterArrives();

    // Its body outside the corner square is not claimed.
    play.harness.tapNode(stage->rooster);
    EXPECT_EQ(stage->popupItem, nullptr);
    EXPECT_EQ(stage->rooster->getFrameName(), "ob_cock_3.png");

    play.harness.tap(roosterCorner());
    EXPECT_EQ(stage->rooster->getFrameName(), "ob_cock_4.png");
    EXPECT_TRUE(stage->keyItem->isVisible());
    ASSERT_EQ(stage->popupItem, stage->keyItem);
    play.closePopUp();
    ASSERT_EQ(stage->items, std::vector<ItemSprite*>{stage->keyItem});
    // Boxing moves the key from the rooster to the stage, so it stays in reach when the rooms
    // slide.
    EXPECT_EQ(stage->keyItem->getParent(), stage);
    EXPECT_EQ(stage->keyItem->getPosition(),
              stage->itemSlotPosition(0, stage->keyItem->boxFrameRect.size));

    // A later tap finds no key on the rooster.
    play.harness.tap(roosterCorner());
    EXPECT_EQ(stage->items.size(), 1u);

    // The door is in room 1, so the player has to go back with the key. A tap finds it locked
    // first, and that comment must be closed before the key can be dragged.
    play.tapArrow(stage->leftArrowMenu);
    play.harness.tapNode(stage->door);
    ASSERT_TRUE(play.scene()->getisShowComment());
    EXPECT_EQ(stage->commentLabel->getString(), "ドアは固く閉ざされています。");
    EXPECT_EQ(play.effectCount("SE_door_3.mp3"), 1);
    play.harness.tapNode(stage->commentWindow);
    ASSERT_FALSE(play.scene()->getisShowComment());
    play.harness.drag(Harness::worldCentre(stage->keyItem), Harness::worldCentre(stage->door),
                      0.3f);
    EXPECT_FALSE(stage->keyItem->isVisible());
    ASSERT_TRUE(play.harness.runUntil([&] { return play.scene()->getIsGameOver(); }, 1.3f));
    EXPECT_TRUE(play.scene()->getisClear());
    EXPECT_EQ(play.scene()->getexContent(), kClearText);
    ASSERT_TRUE(play.harness.runUntil(
        [&] { return dynamic_cast<GameScene*>(play.harness.scene()) == nullptr; }, 2.f));
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(3), StageState::Cleared);
}

// --- the native advertisement
// ----------------------------------------------------------------------

TEST_F(Stage3, TheAdvertisementShowsInRoom2Only) {
    ASSERT_FALSE(javaCalls.empty());
    // The first recorded call gives the centre and size of the advertisement frame from the tall
    // table: (160, 417.75) and 285 x 237.5.
    EXPECT_EQ(javaCalls.front(), "updateNativeRectAdsFrame(160, 417.75, 285, 237.5)");
    EXPECT_FALSE(adShowing());

    // Each move sends its call once for each room layer.
    size_t mark = javaCalls.size();
    goToRoom2();
    EXPECT_EQ(adCallsSince(mark), (std::vector<std::string>{kAdShown, kAdShown}));
    EXPECT_TRUE(adShowing());
    mark = javaCalls.size();
    play.tapArrow(stage->leftArrowMenu);
    EXPECT_EQ(adCallsSince(mark), (std::vector<std::string>{kAdHidden, kAdHidden}));
    EXPECT_FALSE(adShowing());

    // The panel's pop-up in room 1 leaves it hidden on closing.
    mark = javaCalls.size();
    // The child with tag 8 of room 1 is the panel. Closing a pop-up sends an advertisement call
    // too, and it has to follow the room on screen.
    play.harness.tapNode(stage->getChildByTag(6)->getChildByTag(8));
    play.closePopUp();
    EXPECT_EQ(adCallsSince(mark), std::vector<std::string>{kAdHidden});
}

// Every way out of the stage takes the advertisement down with it.
enum class Way { HundredTaps, Replay, StageSelect };

// The name labels the test instance, and the way tells leave() what to do.
struct WayOut {
    const char* name;
    Way way;
};

class Stage3WayOut : public Stage3, public ::testing::WithParamInterface<WayOut> {
protected:
    // Only sets off the exit; the scene is still on screen afterwards, and the caller has to wait
    // for it to go.
    void leave(Way way) {
        switch (way) {
            case Way::HundredTaps:
                tapEgg(100);
                break;
            case Way::Replay:
                play.scene()->resetGame(nullptr);
                break;
            case Way::StageSelect:
                play.scene()->goToStageSelect(nullptr);
                break;
        }
    }
};

TEST_P(Stage3WayOut, HidesTheAdvertisementAndForgetsIt) {
    goToRoom2();
    ASSERT_TRUE(adShowing());
    GameScene* left = play.scene();
    // The extra reference keeps the scene alive after the director drops it, so isRunning() can
    // still be asked. It is released before the assertion, which would return early on a timeout
    // and skip the release.
    left->retain();
    leave(GetParam().way);
    const bool gone = play.harness.runUntil([&] { return !left->isRunning(); }, 3.5f);
    left->release();
    ASSERT_TRUE(gone);
    EXPECT_FALSE(adShowing());
    // The last call counts here, since opening room 2 has already sent show calls.
    EXPECT_EQ(adCallsSince(0).back(), kAdHidden);

    // The next play of the stage: a pop-up closed in room 1 brings nothing back.
    StageManager::getInstance()->setCurrStage(3);
    ASSERT_TRUE(play.start());
    // The fixture's own stage pointer belongs to the play that was left, so the new stage is
    // fetched into a separate variable.
    auto* next = play.stageAs<GameStage3>();
    ASSERT_NE(next, nullptr);
    const size_t mark = javaCalls.size();
    play.harness.tapNode(next->getChildByTag(6)->getChildByTag(8));
    play.closePopUp();
    EXPECT_EQ(adCallsSince(mark), std::vector<std::string>{kAdHidden});
}

INSTANTIATE_TEST_SUITE_P(Ways, Stage3WayOut,
                         ::testing::Values(WayOut{"HundredTaps", Way::HundredTaps},
                                           WayOut{"Replay", Way::Replay},
                                           WayOut{"StageSelect", Way::StageSelect}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage3, TheChirpStopsWhenThePlayerLeavesTheStage) {
    goToRoom2();
    hatch();
    play.harness.advance(1.f);
    ASSERT_EQ(chirp()->state, lumen::AudioEngine::EffectState::PLAYING);
    // The id is copied out first because the stage may no longer exist once the scene has been
    // left.
    const unsigned id = static_cast<unsigned>(stage->chickSoundId);
    play.scene()->goToStageSelect(nullptr);
    play.harness.advance(1.f);
    EXPECT_EQ(play.harness.audio().findEffect(id)->state, lumen::AudioEngine::EffectState::STOPPED);
}

}  // namespace
