/*
 * Drives stage 5 with simulated touches and stepped frames, then checks the room's layout, the
 * rain of decoy keys, the panel, and the door that ends the stage. Each test builds its own Stage5
 * fixture and must call start() before it uses the stage pointer. Room points are converted to
 * world points and sent as presses, moves and releases. Results are read from the stage's fields,
 * the pop-up, the sound counts and the stored progress. Timings come from stepping frames until a
 * condition holds, then comparing the count with the expected duration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Label.h"
#include "Lumen.h"
#include "StageTestSupport.h"
#include "SystemSeam.h"
#include "stages/GameStage5.h"

namespace {

using host::Harness;
using lumen::Vec2;
using stagetest::PlayScene;

// Compared in full with the text held by the scene after the clear, so the line break inside it is
// part of the expected value.
constexpr const char* kClearText = "鍵をドラッグでアイテムボックスに\n移動できました";
// Seconds in one harness step. Tests divide a duration by it to get frames, or multiply a frame
// count by it to get seconds.
constexpr float kFrame = Harness::kFrame;

// Frames stepped until the predicate holds, or -1 after the limit.
int framesUntil(Harness& harness, const std::function<bool()>& predicate, int limit = 600) {
    // The predicate is checked before the first step, so 0 means it held already and no time has
    // passed. Otherwise the harness is left on the very frame where it first held, and a test can
    // go on from there.
    for (int frames = 0; frames <= limit; ++frames) {
        if (predicate()) return frames;
        harness.step(1);
    }
    return -1;
}

// Used for positions reached through an action or a coordinate conversion, where rounding can
// leave a tiny difference. Where a node must not have moved at all, the tests compare with
// EXPECT_EQ instead.
bool near(const Vec2& a, const Vec2& b, float tolerance = 0.01f) {
    return a.distance(b) <= tolerance;
}

// Measures from where the item is now, so it must be read before the rain starts: once the item
// has landed the result is 0. At 650 points a second, a drop of 325 points takes 0.5 s.
float fallTime(const ItemSprite* item) {
    return item->getPosition().distance(item->restPosition) / 650.f;
}

// Wraps a PlayScene opened on stage 5 and adds the gestures and queries these tests share. Apart
// from harness() and closePopUp(), its helpers read through the stage pointer, so they may be
// called only after start() has returned true.
class Stage5 {
public:
    explicit Stage5(const host::HarnessOptions& options = {}) : play(5, options) {}

    // Returns false both when the scene fails to start and when the running stage is not a
    // GameStage5, so a single ASSERT_TRUE on it guards later uses of the stage pointer.
    bool start() {
        if (!play.start()) return false;
        stage = play.stageAs<GameStage5>();
        return stage != nullptr;
    }
    Harness& harness() { return play.harness; }
    // Takes a point in the coordinates of the first room, the space in which item positions, rest
    // positions and the key area are given. Touches need world points, so release points pass
    // through here first.
    Vec2 world(const Vec2& roomPoint) const {
        return stage->rooms.front()->convertToWorldSpace(roomPoint);
    }
    // The item's position where the finger is lifted is the last move point.
    void drag(const ItemSprite* item, const Vec2& toRoomPoint) {
        harness().drag(Harness::worldCentre(item), world(toRoomPoint), 0.2f);
    }
    // Tapping the real key starts the rain. Two seconds outlast the falls: on a room 568 points
    // high the longest drop is 468 points, from 568 + 30 down to 100 + 30, which takes 0.72 s.
    void startRainAndLand() {
        harness().tapNode(stage->keyItem);
        harness().advance(2.f);
    }
    // The last-created decoy that no later one covers at its centre: a press there reaches it.
    ItemSprite* reachableDecoy() const {
        const auto& keys = stage->fallingKeys;
        // The test reads i before decrementing it, so the unsigned index ends at 0 without
        // wrapping and an empty list falls straight through to the null return. Callers must check
        // for null, because a pile might leave no decoy free.
        for (size_t i = keys.size(); i-- > 0;) {
            const Vec2 centre = Harness::worldCentre(keys[i]);
            const bool covered = std::any_of(
                keys.begin() + i + 1, keys.end(),
                [&](const ItemSprite* k) { return Harness::worldBox(k).containsPoint(centre); });
            if (!covered) return keys[i];
        }
        return nullptr;
    }
    // Both parts are needed: popupItem names the item the pop-up belongs to, while the node's
    // visibility shows that the pop-up is really on screen.
    bool popUpShows(const ItemSprite* item) const {
        return stage->popupItem == item && play.popUpNode(1)->isVisible();
    }
    bool closePopUp() { return play.closePopUp(); }

    PlayScene play;
    GameStage5* stage = nullptr;
};

// --- construction --------------------------------------------------------------------------

struct Shape {
    // The frame size goes into the harness options; the other three values are what the stage
    // should derive from it. For 768 by 1024, a width of 320 points gives a height of 426.67,
    // expected as 427, and the scale is 427 / 568 = 0.751761.
    float frameWidth, frameHeight;
    float width, height, scale;  // window in points, baseScale
};

class Stage5Construction : public ::testing::TestWithParam<Shape> {};

TEST_P(Stage5Construction, BuildsTheRoomDoorKeyPanelAndDecoys) {
    const Shape s = GetParam();
    Stage5 play(stagetest::optionsForFrame(s.frameWidth, s.frameHeight));
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    constexpr float eps = 0.01f;
    // Height and scale are asserted first because the expected positions below are computed from
    // them. If they were off, the later checks would fail for that reason alone.
    ASSERT_NEAR(stage->winSize.height, s.height, eps);
    ASSERT_NEAR(stage->baseScale, s.scale, 1e-4f);

    EXPECT_EQ(stage->currentRoom, 2);
    EXPECT_FALSE(stage->leftArrowMenu->isVisible());
    EXPECT_FALSE(stage->rightArrowMenu->isVisible());
    EXPECT_FALSE(stage->keysDropped);
    EXPECT_TRUE(stage->inputEnabled);

    auto* room = dynamic_cast<lumen::Layer*>(stage->getChildByTag(1));
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(stage->rooms, std::vector<lumen::Layer*>{room});
    EXPECT_EQ(room->getLocalZOrder(), 1);
    EXPECT_EQ(room->getContentSize(), stage->winSize);
    EXPECT_EQ(room->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(room->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(room->getOpacity(), 0);
    EXPECT_EQ(room->getPosition(), lumen::Director::getInstance()->getVisibleOrigin());

    const float frameBoxHeight = 100.f * s.scale;  // the item frame is 100 points tall
    const float keyHeight = 30.f * s.scale;
    struct Row {
        const char* what;
        const lumen::Sprite* node;
        const char* frame;
        Vec2 anchor;
        Vec2 position;
        int tag;
    };
    // The rows stand in creation order, so a row's index is also the child's index in the room,
    // and its tag doubles as its z-order. The panel's x is drawn at random, so its row only
    // repeats the actual value; the range checks further down test it.
    const Row rows[] = {
        {"door",
         stage->door,
         "ob_door_1.png",
         {1.f, 0.f},
         {s.width - 20.f, 0.5f * s.height - 16.f * s.scale},
         3},
        {"panel",
         stage->panel,
         "ob_panel_5.png",
         {0.5f, 0.f},
         {stage->panel->getPositionX(), s.height},
         4},
        {"key",
         stage->keyItem,
         "ob_key.png",
         {0.5f, 0.5f},
         {0.5f * s.width, 0.5f * s.height - 50.f},
         5},
    };
    const auto& children = room->getChildren();
    // Door, panel and key come first and the decoys follow from index 3. The exact size also rules
    // out extra nodes in the room.
    ASSERT_EQ(children.size(), 3u + GameStage5::kDecoyCount);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(children[i], r.node) << "creation order";
        EXPECT_EQ(r.node->getFrameName(), r.frame);
        EXPECT_EQ(r.node->getAnchorPoint(), r.anchor);
        EXPECT_NEAR(r.node->getPositionX(), r.position.x, eps);
        EXPECT_NEAR(r.node->getPositionY(), r.position.y, eps);
        EXPECT_EQ(r.node->getTag(), r.tag);
        EXPECT_EQ(r.node->getLocalZOrder(), r.tag);
        EXPECT_TRUE(r.node->isVisible());
    }

    // The panel waits just above the room, wholly inside its width.
    const float panelHalf = 0.5f * stage->panel->getBoundingBox().size.width;
    EXPECT_GE(stage->panel->getPositionX(), panelHalf);
    EXPECT_LT(stage->panel->getPositionX(), s.width - panelHalf);
    EXPECT_EQ(stage->panel->restPosition.x, stage->panel->getPositionX());
    // These limits include fixed point values that do not scale. In a room 568 points high the
    // panel rests between 100 and 254; at 427 points high, between 100 and 183.5.
    EXPECT_GE(stage->panel->restPosition.y, 100.f);
    EXPECT_LT(stage->panel->restPosition.y, 0.5f * s.height - 30.f);
    EXPECT_TRUE(stage->panel->dropTargets.empty());

    ItemSprite* key = stage->keyItem;
    EXPECT_EQ(key->homePosition, key->getPosition());
    // The real key carries the item frame's rectangle, which is what makes a release there collect
    // it. The decoys are checked below to have an empty rectangle instead.
    EXPECT_EQ(key->itemBoxRect, stage->itemFrame->getBoundingBox());
    EXPECT_NEAR(key->itemBoxRect.size.height, frameBoxHeight, eps);
    EXPECT_EQ(key->boxFrameName, "item_key_1.png");
    EXPECT_EQ(key->dropTargets, std::vector<ObjectSprite*>{stage->door});

    ASSERT_EQ(stage->fallingKeys.size(), static_cast<size_t>(GameStage5::kDecoyCount));
    for (size_t i = 0; i < stage->fallingKeys.size(); ++i) {
        const ItemSprite* decoy = stage->fallingKeys[i];
        SCOPED_TRACE("decoy " + std::to_string(i));
        ASSERT_EQ(children[3 + i], decoy);
        EXPECT_EQ(decoy->getFrameName(), "ob_key.png");
        EXPECT_EQ(decoy->getTag(), 6);
        EXPECT_EQ(decoy->getLocalZOrder(), 6);
        EXPECT_TRUE(decoy->isVisible());
        EXPECT_EQ(decoy->dropTargets, std::vector<ObjectSprite*>{stage->door});
        EXPECT_EQ(decoy->itemBoxRect, lumen::Rect::ZERO);
        EXPECT_GE(decoy->getPositionX(), 0.f);
        EXPECT_LT(decoy->getPositionX(), s.width);
        EXPECT_NEAR(decoy->getPositionY(), s.height + keyHeight, eps) << "wholly above the room";
        EXPECT_EQ(decoy->restPosition.x, decoy->getPositionX());
        // With a height of 568 and scale 1 the rest height runs from 130 up to 274, inside the key
        // area's 100 to 284. With 427 and 0.751761 it runs from about 122.6 to 203.5, again inside
        // the area.
        EXPECT_GE(decoy->restPosition.y, 100.f + keyHeight);
        EXPECT_LT(decoy->restPosition.y, 0.5f * s.height - 10.f);
        EXPECT_GE(decoy->getRotation(), -90.f);
        EXPECT_LT(decoy->getRotation(), 90.f);
        // Stops at the first bad decoy, so that one shared mistake does not print a failure for
        // each of them.
        if (HasFailure()) break;
    }

    // The area spans the full width, from the top of the item frame to the middle of the room.
    // With a height of 568 that is y from 100 to 284, so the height is 184.
    const lumen::Rect area = stage->keyArea;
    EXPECT_NEAR(area.origin.x, 0.f, eps);
    EXPECT_NEAR(area.origin.y, frameBoxHeight, eps);
    EXPECT_NEAR(area.size.width, s.width, eps);
    EXPECT_NEAR(area.size.height, 0.5f * s.height - frameBoxHeight, eps);
}

INSTANTIATE_TEST_SUITE_P(Screens, Stage5Construction,
                         ::testing::Values(Shape{640.f, 1136.f, 320.f, 568.f, 1.f},
                                           Shape{768.f, 1024.f, 320.f, 427.f, 0.751761f}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique. The casts to int drop the
                             // decimals, giving names such as 640x1136.
                             return std::to_string(static_cast<int>(info.param.frameWidth)) + "x" +
                                    std::to_string(static_cast<int>(info.param.frameHeight));
                         });

// The draws come panel x, panel rest height, then x, rest height and rotation of each decoy.
TEST(Stage5Random, DrawsInTheFixedOrder) {
    // Runs with and without the panel, because an owned panel takes no draws and the decoys'
    // values then start at the first number instead of the third.
    for (bool panelOwned : {false, true}) {
        SCOPED_TRACE(panelOwned ? "panel owned" : "panel hidden");
        Stage5 play;
        // The flag has to be stored before start(), where the room is built and the choice to
        // create a panel is made.
        if (panelOwned) PrivateUserDefault::setIsExistsPanel(5, true);
        std::vector<uint32_t> drawn;
        uint32_t next = 12345u;
        // The source records each number it hands out, so the test can recompute every expected
        // value from the same sequence. Unsigned arithmetic wraps, which keeps the sequence well
        // defined.
        lumen::SystemSeam::setRandomSource([&] {
            next = next * 1664525u + 1013904223u;
            drawn.push_back(next);
            return next;
        });
        ASSERT_TRUE(play.start());
        GameStage5* stage = play.stage;
        // Removed as soon as the room is built, so that later draws cannot add to the recorded
        // list and upset the count at the end.
        lumen::SystemSeam::setRandomSource(nullptr);
        // Drops the lowest bit to get a 31-bit value and scales it onto the range from min to max.
        // A raw 2147483648 becomes 1073741824, half of 2147483648, so for -90 to 90 the result is
        // 0. The at() call throws if the stage drew fewer numbers than expected.
        auto draw = [&](size_t i, float min, float max) {
            const float v = static_cast<float>(static_cast<long>(drawn.at(i) >> 1));
            return min + v / (2147483648.f / (max - min));
        };
        const float width = stage->winSize.width;
        const float height = stage->winSize.height;
        size_t i = 0;
        if (!panelOwned) {
            ASSERT_NE(stage->panel, nullptr);
            const float half = 0.5f * stage->panel->getBoundingBox().size.width;
            EXPECT_FLOAT_EQ(stage->panel->getPositionX(), draw(i++, half, width - half));
            EXPECT_FLOAT_EQ(stage->panel->restPosition.y, draw(i++, 100.f, 0.5f * height - 30.f));
        } else {
            EXPECT_EQ(stage->panel, nullptr);
            EXPECT_EQ(play.harness().findByFrame("ob_panel_5.png"), nullptr);
        }
        // Two decoys are enough to show that the three draws belong together for one decoy before
        // the next begins. An order of all x values first would already fail on the first decoy's
        // rest height.
        for (const ItemSprite* decoy : {stage->fallingKeys.front(), stage->fallingKeys[1]}) {
            EXPECT_FLOAT_EQ(decoy->getPositionX(), draw(i++, 0.f, width));
            EXPECT_FLOAT_EQ(decoy->restPosition.y, draw(i++, 130.f, 0.5f * height - 10.f));
            EXPECT_FLOAT_EQ(decoy->getRotation(), draw(i++, -90.f, 90.f));
        }
        // The total catches draws that the checks above do not reach: three for each decoy, plus
        // two when the panel is created.
        EXPECT_EQ(drawn.size(), 3u * GameStage5::kDecoyCount + (panelOwned ? 0u : 2u));
    }
}

// --- the key's release --------------------------------------------------------------------

enum class Lands { AtHome, WhereReleased, BackAtRest, Unmoved };

// One row of the release table: which key is touched, where it is let go and what must follow. The
// rains field means that this release itself starts the rain, so it stays false in rows where the
// rain has already fallen.
struct ReleaseCase {
    const char* name;
    bool afterRain;
    bool realKey;
    // Room point where the finger is lifted; null: a tap where the key lies.
    Vec2 (*releaseAt)(const GameStage5&);
    bool rains;
    bool collects;
    Lands lands;
    // Defaults to false so that only rows with a slide name it. A plain tap on the real key also
    // ends at home, but without sliding, because the key never left.
    bool slides = false;  // back to home or rest in 0.2 s
};

Vec2 inBox(const GameStage5& s) {
    const lumen::Rect box = s.keyItem->itemBoxRect;
    return {box.getMidX(), box.getMidY()};
}
// Together with justOutsideBox this brackets the box's top edge from one point on either side.
// Below it the key is collected; above it the key goes home and the rain starts.
Vec2 justInsideBox(const GameStage5& s) {
    return {s.winSize.width * 0.3f, s.keyItem->itemBoxRect.getMaxY() - 1.f};
}
Vec2 justOutsideBox(const GameStage5& s) {
    return {s.winSize.width * 0.3f, s.keyItem->itemBoxRect.getMaxY() + 1.f};
}
// With a room of 320 by 568 this is the point (12, 192), well within the area, so a decoy let go
// there keeps the place. The next helper gives (160, 324), 40 points above the area's top at 284.
Vec2 inKeyArea(const GameStage5& s) { return {s.keyArea.getMinX() + 12.f, s.keyArea.getMidY()}; }
Vec2 aboveKeyArea(const GameStage5& s) {
    return {s.winSize.width * 0.5f, s.keyArea.getMaxY() + 40.f};
}

class Stage5Release : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Stage5Release, DecidesByTheReleasePoint) {
    const ReleaseCase c = GetParam();
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    if (c.afterRain) play.startRainAndLand();
    ItemSprite* item = c.realKey ? stage->keyItem : play.reachableDecoy();
    ASSERT_NE(item, nullptr);
    // Both positions are copied before the touch, because a release inside the key area overwrites
    // the decoy's rest position.
    const Vec2 start = item->getPosition();
    const Vec2 rest = item->restPosition;

    Vec2 release = start;
    if (c.releaseAt) {
        release = c.releaseAt(*stage);
        play.harness().press(Harness::worldCentre(item));
        play.harness().step(1);
        // The real key after the rain is left out: it no longer answers touches, so it is not
        // expected to grow.
        if (!c.afterRain || !c.realKey) {
            EXPECT_FLOAT_EQ(item->getScale(), 2.f) << "held up under the finger";
        }
        // The drag is made in two moves. The first covers 3 points, too few to count as a drag;
        // the second goes to the release point and makes the key follow.
        play.harness().move(play.world(start + Vec2(3.f, 0.f)));
        EXPECT_EQ(item->getPosition(), start) << "under 4 points the key stays put";
        play.harness().step(1);
        play.harness().move(play.world(release));
        play.harness().step(1);
        play.harness().release(play.world(release));
    } else {
        play.harness().press(Harness::worldCentre(item));
        play.harness().step(1);
        play.harness().release(Harness::worldCentre(item));
    }
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    // Holds for each row right after the release, even for a collected key. That one becomes
    // touchable again once its pop-up is closed, as the door test shows.
    EXPECT_FALSE(item->canTouch);
    EXPECT_EQ(stage->keysDropped, c.rains || c.afterRain);
    // Measured before the longer wait below, since by then the slide would be over and its length
    // could not be told.
    if (c.slides) {
        const Vec2 target = c.lands == Lands::AtHome ? item->homePosition : rest;
        const int frames =
            framesUntil(play.harness(), [&] { return near(item->getPosition(), target); });
        EXPECT_NEAR(frames, 0.2f / kFrame, 1.f) << "slides back in 0.2 s";
    }
    // Gives the pop-up time to open after a collecting release, and gives a rain that should not
    // have started time to show itself.
    play.harness().advance(0.8f);
    EXPECT_EQ(play.popUpShows(item), c.collects);
    if (!c.rains && !c.afterRain) {
        EXPECT_EQ(play.play.effectCount("SE_keyfall.mp3"), 0);
        EXPECT_EQ(stage->fallingKeys.front()->getNumberOfRunningActions(), 0u);
    }

    switch (c.lands) {
        case Lands::AtHome:
            EXPECT_TRUE(near(item->getPosition(), stage->keyItem->homePosition));
            break;
        case Lands::WhereReleased:
            EXPECT_TRUE(near(item->getPosition(), release));
            // Only a decoy gets a new rest position from its release. A collected key is on its
            // way into the box, so its rest position is not checked.
            if (!c.collects) {
                EXPECT_TRUE(near(item->restPosition, release)) << "its new rest";
            }
            break;
        case Lands::BackAtRest:
            EXPECT_TRUE(near(item->getPosition(), rest));
            EXPECT_EQ(item->restPosition, rest);
            break;
        case Lands::Unmoved:
            EXPECT_EQ(item->getPosition(), start);
            break;
    }

    // Every key answers its first touch only.
    const Vec2 now = item->getPosition();
    play.harness().drag(Harness::worldCentre(item), Harness::worldCentre(item) + Vec2(30.f, 0.f),
                        0.2f);
    // A collected key is left out here, as its pop-up is still open at this point.
    if (!c.collects) {
        EXPECT_EQ(item->getPosition(), now);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stage5Release,
    ::testing::Values(
        ReleaseCase{"TapRains", false, true, nullptr, true, false, Lands::AtHome},
        ReleaseCase{"DragIntoTheBoxCollects", false, true, inBox, false, true,
                    Lands::WhereReleased},
        ReleaseCase{"DragJustInsideTheBoxCollects", false, true, justInsideBox, false, true,
                    Lands::WhereReleased},
        ReleaseCase{"DragJustOutsideTheBoxRainsAndSlidesHome", false, true, justOutsideBox, true,
                    false, Lands::AtHome, true},
        ReleaseCase{"RealKeyAfterTheRainIsDead", true, true, inBox, false, false, Lands::Unmoved},
        ReleaseCase{"DecoyStaysInsideTheKeyArea", true, false, inKeyArea, false, false,
                    Lands::WhereReleased},
        ReleaseCase{"DecoyOverTheBoxGoesBackToRest", true, false, inBox, false, false,
                    Lands::BackAtRest, true},
        ReleaseCase{"DecoyAboveTheKeyAreaGoesBackToRest", true, false, aboveKeyArea, false, false,
                    Lands::BackAtRest, true},
        ReleaseCase{"DecoyTappedStays", true, false, nullptr, false, false, Lands::Unmoved}),
    [](const auto& info) { return std::string(info.param.name); });

// Four points from the press make a drag: closer, the key stays put and the release is a tap;
// four points away, it jumps under the finger and the release slides it home.
TEST(Stage5Touch, FourPointsFromThePressMakeADrag) {
    // The two distances sit on either side of the limit, and 4 itself already counts as a drag.
    // Both releases start the rain, so only the jump and the slide tell the two cases apart.
    for (float distance : {3.9f, 4.f}) {
        SCOPED_TRACE(distance);
        const bool drag = distance >= 4.f;
        Stage5 play;
        ASSERT_TRUE(play.start());
        ItemSprite* key = play.stage->keyItem;
        const Vec2 start = key->getPosition();
        const Vec2 finger = start + Vec2(distance, 0.f);
        play.harness().press(play.world(start));
        play.harness().step(1);
        play.harness().move(play.world(finger));
        play.harness().step(1);
        EXPECT_EQ(key->getPosition(), drag ? finger : start);
        play.harness().release(play.world(finger));
        EXPECT_TRUE(play.stage->keysDropped);
        EXPECT_EQ(key->getNumberOfRunningActions(), drag ? 1 : 0) << "the slide home";
        // Longer than the 0.2 s slide, so the dragged key is home again. The tapped key never
        // left, and both must end exactly at the start.
        play.harness().advance(0.3f);
        EXPECT_EQ(key->getPosition(), start);
    }
}

// --- the rain ------------------------------------------------------------------------------

TEST(Stage5Rain, EveryDecoyFallsEasedInAt650PointsASecondOnce) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    const ItemSprite* first = stage->fallingKeys.front();
    const Vec2 from = first->getPosition();
    // Starting points and durations are taken before the tap, while the decoys still hang above
    // the room; fallTime would shrink during the fall.
    const float duration = fallTime(first);
    float longest = 0.f;
    for (const ItemSprite* decoy : stage->fallingKeys) longest = std::max(longest, fallTime(decoy));
    const Vec2 keyHome = stage->keyItem->getPosition();

    play.harness().tapNode(stage->keyItem);
    ASSERT_TRUE(stage->keysDropped);
    play.harness().advance(0.5f * duration);
    // Share of the drop covered at half time. A sine ease-in gives 1 - cos(45 degrees), about
    // 0.293, while a steady fall would give 0.5, far outside the tolerance of 0.05.
    const float fallen = from.distance(first->getPosition()) / from.distance(first->restPosition);
    EXPECT_NEAR(fallen, 1.f - std::cos(0.25f * 3.14159265f), 0.05f) << "sine ease-in";

    const int frames = framesUntil(play.harness(),
                                   [&] { return near(first->getPosition(), first->restPosition); });
    EXPECT_NEAR(frames * kFrame + 0.5f * duration, duration, 1.5f * kFrame);
    // The clock stands at about the first decoy's landing, so only the rest of the longest fall
    // remains, plus a small margin.
    play.harness().advance(longest - duration + 0.1f);
    for (const ItemSprite* decoy : stage->fallingKeys) {
        ASSERT_TRUE(near(decoy->getPosition(), decoy->restPosition));
    }
    EXPECT_EQ(stage->keyItem->getPosition(), keyHome) << "the real key is not in the rain";

    // A decoy's tap after the rain starts nothing again.
    ItemSprite* last = play.reachableDecoy();
    ASSERT_NE(last, nullptr);
    const Vec2 rested = last->getPosition();
    play.harness().tapNode(last);
    last->restPosition = last->restPosition + Vec2(0.f, 200.f);  // a second rain would show
    play.harness().advance(1.f);
    EXPECT_EQ(last->getPosition(), rested);
    EXPECT_EQ(play.play.effectCount("SE_keyfall.mp3"), 1);
}

TEST(Stage5Rain, KeyfallSoundsOnceAtTheShortestFallLessAFifth) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    // The panel falls with the decoys and counts toward the shortest fall. A shortest fall of 0.5
    // s, for example, puts the sound at about 0.3 s.
    float shortest = fallTime(stage->panel);
    for (const ItemSprite* decoy : stage->fallingKeys)
        shortest = std::min(shortest, fallTime(decoy));
    // Keeps this test to falls longer than the sound's lead of 0.2 s; the case of shorter falls
    // has a test of its own.
    ASSERT_GT(shortest, 0.2f);

    play.harness().tapNode(stage->keyItem);
    const int frames =
        framesUntil(play.harness(), [&] { return play.play.effectCount("SE_keyfall.mp3") > 0; });
    EXPECT_NEAR(frames * kFrame, shortest - 0.2f - kFrame, 1.5f * kFrame);
    play.harness().advance(2.f);
    EXPECT_EQ(play.play.effectCount("SE_keyfall.mp3"), 1);
}

TEST(Stage5Rain, KeyfallSoundsForThePanelWhenItLandsFirst) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    ItemSprite* panel = stage->panel;
    // A drop of 260 points takes 0.4 s, so the sound is due at about 0.2 s. The loop below makes
    // sure that each decoy takes longer, which leaves the panel alone to set the time.
    panel->setPosition(panel->restPosition + Vec2(0.f, 260.f));
    const float shortest = fallTime(panel);
    for (const ItemSprite* decoy : stage->fallingKeys) ASSERT_GT(fallTime(decoy), shortest);

    play.harness().tapNode(stage->keyItem);
    const int frames =
        framesUntil(play.harness(), [&] { return play.play.effectCount("SE_keyfall.mp3") > 0; });
    EXPECT_NEAR(frames * kFrame, shortest - 0.2f - kFrame, 1.5f * kFrame);
}

TEST(Stage5Rain, KeyfallSoundIsNeverDelayedBelowNothing) {
    // Falls shorter than the sound's lead: it plays at once, and once.
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    // A drop of 13 points takes 0.02 s, and taking off the lead of 0.2 s would give a delay of
    // -0.18 s. The final count of one proves that the sound did play.
    for (ItemSprite* decoy : stage->fallingKeys)
        decoy->setPosition(decoy->restPosition + Vec2(0.f, 13.f));
    stage->panel->setPosition(stage->panel->restPosition + Vec2(0.f, 13.f));
    play.harness().tapNode(stage->keyItem);
    EXPECT_LE(
        framesUntil(play.harness(), [&] { return play.play.effectCount("SE_keyfall.mp3") > 0; }),
        2);
    play.harness().advance(1.f);
    EXPECT_EQ(play.play.effectCount("SE_keyfall.mp3"), 1);
}

// --- the panel -----------------------------------------------------------------------------

TEST(Stage5Panel, FallsWithTheRainAndIsStoredAsItsPopUpOpens) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    ItemSprite* panel = stage->panel;
    ASSERT_NE(panel, nullptr);
    // Taken before the rain, so that the landed panel can be shown to lie wholly below where it
    // hung.
    const lumen::Rect panelBox = Harness::worldBox(panel);
    play.harness().tapNode(panel);
    EXPECT_FALSE(play.popUpShows(panel)) << "out of reach above the room";

    play.startRainAndLand();
    ASSERT_TRUE(near(panel->getPosition(), panel->restPosition));
    EXPECT_LT(Harness::worldBox(panel).getMaxY(), panelBox.getMinY()) << "fell into the room";

    // Clear the decoys off the panel one at a time, as a player would, then tap it.
    const Vec2 centre = Harness::worldCentre(panel);
    // The parking spot is 8 points from the side farther from the panel, so parked decoys do not
    // pile up on it again. Its height is the middle of the key area, where a released decoy stays
    // instead of sliding back.
    const float aside = centre.x < 0.5f * stage->winSize.width ? stage->winSize.width - 8.f : 8.f;
    const Vec2 parking = play.world({aside, stage->keyArea.getMidY()});
    // Each drag takes whichever key lies on top at the panel's centre. Every decoy moves at most
    // once, so kDecoyCount drags clear the worst pile and one more reaches the panel, whose own
    // touch opens the pop-up and ends the loop.
    for (int moved = 0; moved <= GameStage5::kDecoyCount && stage->popupItem != panel; ++moved) {
        play.harness().drag(centre, parking, 0.1f);
    }
    ASSERT_EQ(stage->popupItem, panel);
    EXPECT_TRUE(PrivateUserDefault::getIsExistsPanel(5)) << "stored before the close";
    ASSERT_TRUE(play.closePopUp());
    EXPECT_EQ(stage->panel, nullptr);
    EXPECT_EQ(play.harness().findByFrame("ob_panel_5.png"), nullptr);
    EXPECT_TRUE(stage->items.empty()) << "a panel takes no box slot";
}

TEST(Stage5Panel, AnOwnedPanelIsNotInTheRain) {
    Stage5 play;
    PrivateUserDefault::setIsExistsPanel(5, true);
    ASSERT_TRUE(play.start());
    EXPECT_EQ(play.stage->panel, nullptr);
    // A tap rather than a drag, so the real key has no slide running and the actions counted below
    // belong to falling items alone.
    play.harness().tapNode(play.stage->keyItem);
    play.harness().step(1);
    int moving = 0;
    for (lumen::Node* child : play.stage->rooms.front()->getChildren()) {
        if (child->getNumberOfRunningActions() > 0) moving += 1;
    }
    EXPECT_EQ(moving, GameStage5::kDecoyCount);
}

// --- door, comment and the clear -----------------------------------------------------------

TEST(Stage5Door, CommentFreezesTheKeysUntilItsWindowIsTapped) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    play.harness().tapNode(stage->door);
    ASSERT_TRUE(play.play.scene()->getisShowComment());
    EXPECT_EQ(stage->commentLabel->getString(), "ドアは固く閉ざされています。");
    EXPECT_EQ(play.play.effectCount("SE_door_3.mp3"), 1);

    // With the comment open the tap must leave no trace: no rain, and the key's single touch not
    // used up. Otherwise the tap after closing the window could not start the rain.
    play.harness().tapNode(stage->keyItem);
    EXPECT_FALSE(stage->keysDropped);
    EXPECT_TRUE(stage->keyItem->canTouch);

    play.harness().tapNode(stage->commentWindow);
    EXPECT_FALSE(play.play.scene()->getisShowComment());
    EXPECT_FALSE(stage->commentWindow->isVisible());
    play.harness().tapNode(stage->keyItem);
    EXPECT_TRUE(stage->keysDropped);
}

TEST(Stage5Door, KeyDraggedIntoTheBoxThenOntoTheDoorClears) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    ItemSprite* key = stage->keyItem;
    play.drag(key, inBox(*stage));
    // The pop-up may already be up when the drag returns. If not, the comma expression waits 0.8 s
    // and looks again.
    ASSERT_TRUE(play.popUpShows(key) || (play.harness().advance(0.8f), play.popUpShows(key)));
    EXPECT_EQ(dynamic_cast<lumen::Sprite*>(play.play.popUpNode(3))->getFrameName(),
              "item_key_1.png");
    EXPECT_FALSE(play.play.scene()->topMenu->isEnabled());
    ASSERT_TRUE(play.closePopUp());
    ASSERT_EQ(stage->items, std::vector<ItemSprite*>{key});
    // The release switched the key's touch off; after the pop-up closes it must be on again, or
    // the key could not be dragged from the box to the door.
    EXPECT_TRUE(key->canTouch);
    EXPECT_FALSE(stage->keysDropped);

    // The door is the key's only drop target. Letting go over it uses the key up, so it disappears
    // and the lock sound plays before the stage is reported as over.
    play.harness().drag(Harness::worldCentre(key), Harness::worldCentre(stage->door), 0.3f);
    EXPECT_FALSE(key->isVisible());
    EXPECT_EQ(play.play.effectCount("SE_key_1.mp3"), 1);
    ASSERT_TRUE(play.harness().runUntil([&] { return play.play.scene()->getIsGameOver(); }, 2.f));
    EXPECT_TRUE(play.play.scene()->getisClear());
    EXPECT_EQ(play.play.scene()->getexContent(), kClearText);
    // Waits until the running scene is no longer a GameScene. After that the test reads only the
    // stored progress and leaves the stage and key pointers alone.
    ASSERT_TRUE(play.harness().runUntil(
        [&] { return dynamic_cast<GameScene*>(play.harness().scene()) == nullptr; }, 2.5f));
    EXPECT_EQ(PrivateUserDefault::getIsClearStage(5), StageState::Cleared);
}

TEST(Stage5Door, BoxedKeyLeavesTheBoxThroughRemoveItemFromList) {
    Stage5 play;
    ASSERT_TRUE(play.start());
    GameStage5* stage = play.stage;
    play.play.collect(stage->keyItem);
    ASSERT_EQ(stage->items.size(), 1u);
    // Called directly, without a door, to show that removal both empties the slot list and hides
    // the key.
    stage->removeItemFromList(stage->keyItem);
    EXPECT_TRUE(stage->items.empty());
    EXPECT_FALSE(stage->keyItem->isVisible());
}

}  // namespace
