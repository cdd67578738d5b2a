// Action timing under a fixed 1/60 s frame, driven through a real director.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Lumen.h"

using namespace lumen;

namespace {

// All expected frame numbers here rest on this step: 0.1 s is 6 frames, 0.05 s is 3 and 0.025 s is
// one and a half. Changing it moves most expectations.
constexpr float kFrame = 1.f / 60.f;

// Time passes only when a test draws a frame, so a check can name the exact frame in which an
// action starts or ends.
class ActionsTest : public ::testing::Test {
protected:
    // The reset comes first so nothing left by an earlier test survives. The warm-up frame is
    // drawn before node_ exists, so it never counts towards the time of an action run on node_.
    void SetUp() override {
        Director::reset();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        frames(1);
        node_ = Node::create();
        scene_->addChild(node_);
    }
    void TearDown() override { Director::reset(); }

    // The delta is passed in by hand, so n frames are n/60 s of game time however long they really
    // take.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->drawFrame(kFrame);
    }

    // Neither pointer holds a reference of its own, as the fixture never calls retain. They are
    // good only until TearDown resets the director.
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(ActionsTest, DelayThenCallbackFiresOnTheSixthFrame) {
    int fired = 0;
    // Five frames make 0.083 s, short of the delay. The sixth reaches 0.1 s, and the callback,
    // which takes no time, runs in that same frame.
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++fired; })));
    frames(5);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    // Ten idle frames show that the callback is not repeated and that the finished sequence has
    // left the node.
    frames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

// The float checks use EXPECT_EQ, so a last step that lands one rounding off the target fails.
// Expected values of relative actions are written as the same float sums, 0.1f + 0.2f and not
// 0.3f.
TEST_F(ActionsTest, EndValuesAreExact) {
    struct Case {
        const char* name;
        // A factory, not a ready action: a created object that nobody retains lives only until a
        // frame drains the pool, and earlier cases draw 30 frames each.
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(0.35f, Vec2(0.3f, -7.1f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, -7.1f)); }},
        {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(0.2f, 3.3f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f + 0.2f, 0.1f + 3.3f)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.1f, 0.3f, 1.7f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.3f);
             EXPECT_EQ(n->getScaleY(), 1.7f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.1f, 3.f); },
         [](Node* n) {
             // The loop sets no scale, so this multiplies the default of 1 by 3.
             EXPECT_EQ(n->getScaleX(), 3.f);
             EXPECT_EQ(n->getScaleY(), 3.f);
         }},
        // Straight from 10 to 350 degrees, not the short way through 0.
        {"RotateTo", [] { return RotateTo::create(0.1f, 350.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 350.f); }},
        {"RotateBy", [] { return RotateBy::create(0.1f, -33.3f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10.f - 33.3f); }},
        {"FadeTo", [] { return FadeTo::create(0.1f, 77); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeOut", [] { return FadeOut::create(0.1f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeOutReversed", [] { return FadeOut::create(0.1f)->reverse(); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        // Back from 0.3 to 0.1: 0.3 + (0.1 - 0.3) rounds to 0.099999994.
        {"MoveToAndBack",
         [] {
             return Sequence::create(MoveTo::create(0.1f, Vec2(0.3f, 0.3f)),
                                     MoveTo::create(0.1f, Vec2(0.1f, 0.1f)));
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.1f)); }},
        {"TintTo", [] { return TintTo::create(0.1f, 1, 2, 250); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(1, 2, 250)); }},
        {"EaseBounceOut",
         [] { return EaseBounceOut::create(MoveTo::create(0.1f, Vec2(9.9f, 0.7f))); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(9.9f, 0.7f)); }},
        // Each part ends on its own exact end before the next starts from there.
        {"Sequence",
         [] {
             // The parts last 0.1 + 0.15 + 0.05 = 0.3 s, or 18 frames, which fits in the 30 the
             // loop draws.
             return Sequence::create(MoveBy::create(0.1f, Vec2(0.2f, 3.3f)),
                                     MoveBy::create(0.15f, Vec2(0.7f, -1.1f)),
                                     RotateBy::create(0.05f, 0.3f));
         },
         [](Node* n) {
             // The brackets follow the order in which the moves add up. Float addition is not
             // associative, so grouping the two deltas first could differ in the last bit.
             EXPECT_EQ(n->getPosition(), Vec2((0.1f + 0.2f) + 0.7f, (0.1f + 3.3f) + -1.1f));
             EXPECT_EQ(n->getRotation(), 10.f + 0.3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        // Starting off the defaults tells absolute from relative actions: from x = 0.1, MoveTo
        // must still land on 0.3 while MoveBy must land on 0.1 + 0.2.
        n->setPosition(0.1f, 0.1f);
        n->setRotation(10.f);
        n->setOpacity(100);
        scene_->addChild(n);
        n->runAction(c.make());
        // 30 frames are 0.5 s, longer than the longest case, MoveTo at 0.35 s. A new case has to
        // stay under that or its check comes too early.
        frames(30);
        c.check(n);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

// Three float deltas of 0.1 s sum to a hair under 0.3f: the end still comes with the third.
TEST_F(ActionsTest, AnEndTimeComesOnTheFrameThatReachesItDespiteFloatDeltas) {
    int fired = 0;
    node_->runAction(
        Sequence::create(MoveBy::create(0.3f, Vec2(3.f, 0.f)), CallFunc::create([&] { ++fired; })));
    // Drawn directly because the step is 0.1 s and not kFrame. Position and callback are both
    // checked after the third frame, so neither the end of the move nor what follows it may slip
    // to a fourth.
    for (int i = 0; i < 3; ++i) Director::getInstance()->drawFrame(0.1f);
    EXPECT_EQ(node_->getPositionX(), 3.f);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionsTest, SequenceCarriesSurplusIntoTheNextAction) {
    // The first move lasts one and a half frames, so its end falls between two frames and leaves
    // time over.
    node_->runAction(Sequence::create(MoveBy::create(0.025f, Vec2(100.f, 0.f)),
                                      MoveBy::create(0.05f, Vec2(0.f, 100.f))));
    frames(1);
    // One frame is 0.01667 s of 0.025 s, two thirds of the way to 100. The second move has not
    // begun, so y is exactly 0.
    EXPECT_NEAR(node_->getPositionX(), 66.667f, 1e-2f);
    EXPECT_EQ(node_->getPositionY(), 0.f);
    // The first move ends 1/120 s into this frame; the rest already moves the second.
    frames(1);
    // x is exact because the first move has ended. The 0.00833 s left over is a sixth of the
    // second move's 0.05 s, hence 16.667.
    EXPECT_EQ(node_->getPositionX(), 100.f);
    EXPECT_NEAR(node_->getPositionY(), 16.667f, 1e-2f);
    // Five frames in all are 0.083 s, past the 0.075 s the two moves take together.
    frames(3);
    EXPECT_EQ(node_->getPosition(), Vec2(100.f, 100.f));
}

TEST_F(ActionsTest, InstantsAndNestedSequencesFireWhenTheirTimeComes) {
    std::vector<std::pair<std::string, unsigned long>> fired;
    const unsigned long start = Director::getInstance()->getFrameCount();
    // Builds a callback that logs its label with the frame number counted from start. The label is
    // captured by value because the parameter is gone once mark returns; fired can be captured by
    // reference as it outlives the frames drawn below.
    auto mark = [&](const char* what) {
        return CallFunc::create([&fired, what, start] {
            fired.emplace_back(what, Director::getInstance()->getFrameCount() - start);
        });
    };
    // The list form passes over the null entry: "c" after it must still fire.
    node_->runAction(Sequence::create({mark("first"), DelayTime::create(0.05f), mark("a"),
                                       Sequence::create(DelayTime::create(0.05f), mark("b")),
                                       nullptr, mark("c")}));
    frames(8);
    // The frame counter still counts the frame being drawn while its actions run.
    const unsigned long base = fired.empty() ? 0 : fired[0].second;
    // An ASSERT, so a short list ends the test here before the indexes below read past its end.
    ASSERT_EQ(fired.size(), 4u);
    // The first delay already uses the frame in which "first" fires, so its three frames are base,
    // base + 1 and base + 2. The nested delay takes the next three, up to base + 5, and "c"
    // follows "b" in that same frame.
    EXPECT_EQ(fired[1], std::make_pair(std::string("a"), base + 2));
    EXPECT_EQ(fired[2], std::make_pair(std::string("b"), base + 5));
    EXPECT_EQ(fired[3], std::make_pair(std::string("c"), base + 5));

    int instants = 0;
    // A sequence made only of instants has no duration, yet each part has to run, and the whole
    // must be over after a single frame.
    node_->runAction(Sequence::create(CallFunc::create([&] { ++instants; }), Show::create(),
                                      CallFunc::create([&] { ++instants; })));
    frames(1);
    EXPECT_EQ(instants, 2);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, CallbacksMayStopOrRemoveTheirOwnTarget) {
    struct Case {
        const char* name;
        // Receives the callback's target and the sequence that is running it, so the action is
        // stopped from inside its own step.
        std::function<void(Node*, Action*)> inCallback;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"stop all actions", [](Node* n, Action*) { n->stopAllActions(); }, false},
        {"stop the action itself", [](Node* n, Action* a) { n->stopAction(a); }, false},
        {"stop it by its tag", [](Node* n, Action* a) { n->stopActionByTag(a->getTag()); }, false},
        {"remove from parent", [](Node* n, Action*) { n->removeFromParent(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        // Keeps the node alive when the callback takes it out of the tree, since the checks below
        // still read it. The release at the end of the loop pairs with this.
        n->retain();
        scene_->addChild(n);
        int after = 0;
        // Declared before it is assigned so the callback can capture it by reference. It is still
        // null while the sequence is being built, so a capture by value would hand null to
        // stopAction.
        Action* seq = nullptr;
        seq = Sequence::create(
            DelayTime::create(0.05f), CallFuncN::create([&](Node* t) { c.inCallback(t, seq); }),
            CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, Vec2(5.f, 0.f)));
        seq->setTag(3);
        n->runAction(seq);
        // 20 frames are 0.33 s, more than twice the 0.15 s the whole sequence would need. A zero
        // count and an unmoved node therefore come from the stop, not from too little time.
        frames(20);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(n->getPosition(), Vec2::ZERO);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        EXPECT_EQ(n->getParent() == nullptr, c.removed);
        n->release();
    }

    // RemoveSelf in the middle: nothing after it runs, and the node goes.
    Node* n = Node::create();
    n->retain();
    scene_->addChild(n);
    int after = 0;
    n->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getParent(), nullptr);
    n->release();
}

// Run on a node that is not in the tree yet, an action starts from where the node is when it
// enters, not from where it was when the action was run.
TEST_F(ActionsTest, ActionsRunBeforeTheNodeEntersStartFromItsStateAtEntry) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        // Changes the node between runAction and addChild. Had MoveBy noted its start when it was
        // run, the node would end at x = 10 and not 60.
        std::function<void(Node*)> placeAfterRunning;
        std::function<void(Node*)> check;
    };
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.1f, Vec2(10.f, 0.f)); },
         [](Node* n) { n->setPosition(50.f, 50.f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(60.f, 50.f)); }},
        {"ScaleBy", [] { return ScaleBy::create(0.1f, 2.f); }, [](Node* n) { n->setScale(3.f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 6.f); }},
        {"RotateBy", [] { return RotateBy::create(0.1f, 30.f); },
         [](Node* n) { n->setRotation(10.f); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 40.f); }},
        {"TintTo halfway", [] { return TintTo::create(0.2f, 0, 0, 0); },
         [](Node* n) { n->setColor(Color3B(200, 100, 50)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 50, 25)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        // The two frames below drain the pool while the node has no parent, so it needs this
        // reference until the scene holds it.
        n->retain();
        n->runAction(c.make());
        frames(2);  // waits while the node is out of the tree
        c.placeAfterRunning(n);
        scene_->addChild(n);
        n->release();
        // Six frames are 0.1 s: the first three cases have just ended, while the 0.2 s tint is
        // half done, so 200, 100, 50 on the way to 0 read 100, 50, 25.
        frames(6);
        c.check(n);
    }
}

TEST_F(ActionsTest, RepeatForeverRestartsCarryingSurplus) {
    int ticks = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++ticks; }))));
    // A round takes three frames, so the tenth tick is due on the very last of the 30. Any time
    // lost between rounds would leave the count at 9.
    frames(30);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1);

    Node* mover = Node::create();
    scene_->addChild(mover);
    // Each round lasts 1.5 frames, so every other frame restarts a round mid-frame.
    mover->runAction(RepeatForever::create(MoveBy::create(0.025f, Vec2(10.f, 0.f))));
    // 0.1 s holds four rounds of 10. If the surplus were dropped, each round would take two whole
    // frames and the node would only reach 30.
    frames(6);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 40.f);
    // This frame is two thirds of the fifth round, adding 6.667 to the 40 where the fourth ended.
    frames(1);
    EXPECT_NEAR(mover->getPositionX(), 46.667f, 1e-2f);
}

TEST_F(ActionsTest, RepeatAndSpawn) {
    int ticks = 0;
    node_->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++ticks; })), 3));
    // One round is three frames, so the first tick comes now and the third on frame 9, when the
    // repeat also leaves the node.
    frames(3);
    EXPECT_EQ(ticks, 1);
    frames(6);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);

    Node* n = Node::create();
    scene_->addChild(n);
    // A spawn lasts as long as its longest part, here the fade's 0.1 s.
    auto* spawn = Spawn::create(MoveTo::create(0.05f, Vec2(3.f, 4.f)), FadeTo::create(0.1f, 0));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.1f);
    n->runAction(spawn);
    // The move is done after 0.05 s while the fade is only halfway, so the shorter part has to
    // hold its end value as the other goes on.
    frames(3);
    EXPECT_EQ(n->getPosition(), Vec2(3.f, 4.f));
    EXPECT_GT(n->getOpacity(), 0);
    frames(3);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, EaseCurvesAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        std::function<IntervalAction*(IntervalAction*)> wrap;
        // The eased progress expected at half time, as a fraction of the 100 units moved.
        float middle;
    };
    // The middles follow from the curves at 0.5: 1 - cos(45°) = 0.29289, sin(45°) = 0.70711, 0.5
    // squared = 0.25 and the square root of 0.5 = 0.70711.
    const std::vector<Case> cases = {
        {"sine in", [](IntervalAction* a) { return EaseSineIn::create(a); }, 0.29289f},
        {"sine out", [](IntervalAction* a) { return EaseSineOut::create(a); }, 0.70711f},
        {"sine in-out", [](IntervalAction* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"in rate 2", [](IntervalAction* a) { return EaseIn::create(a, 2.f); }, 0.25f},
        {"out rate 2", [](IntervalAction* a) { return EaseOut::create(a, 2.f); }, 0.70711f},
        {"bounce out", [](IntervalAction* a) { return EaseBounceOut::create(a); }, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntervalAction* ease = c.wrap(MoveTo::create(1.f, Vec2(100.f, 0.f)));
        // No frames are drawn here. The action is started by hand and update is fed progress from
        // 0 to 1, not seconds.
        ease->startWithTarget(node_);
        ease->update(0.f);
        EXPECT_EQ(node_->getPositionX(), 0.f);
        ease->update(0.5f);
        EXPECT_NEAR(node_->getPositionX(), 100.f * c.middle, 1e-3f);
        ease->update(1.f);
        EXPECT_EQ(node_->getPositionX(), 100.f);
        // The next case takes its start from the node, and a move from 100 to 100 would show
        // nothing of its curve.
        node_->setPosition(Vec2::ZERO);
    }
}

TEST_F(ActionsTest, AnimateShowsEachFrameInTurnAndKeepsTheLast) {
    // Frame sizes are given in pixels, so at factor 2 the last frame, 60 by 10, must give the
    // sprite a content size of 30 by 5.
    Director::getInstance()->setContentScaleFactor(2.f);
    std::vector<SpriteFrame*> frameList;
    for (int i = 0; i < 3; ++i)
        frameList.push_back(
            SpriteFrame::create("f" + std::to_string(i), "t.png", Size(20.f * (i + 1), 10.f)));
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create("start", "t.png", Size(2, 2)));
    scene_->addChild(sprite);
    auto* animate = Animate::create(Animation::create(frameList, 0.05f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.15f);
    sprite->runAction(animate);
    // On a node that is not a sprite it does nothing.
    node_->runAction(Animate::create(Animation::create(frameList, 0.05f)));
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        shown.push_back(sprite->getFrameName());
    }
    // After n frames the time is n/60 s. The third reaches 0.05 s and switches to f1, the sixth
    // reaches 0.1 s and switches to f2, and the animation ends on the ninth without going back to
    // "start".
    const std::vector<std::string> expected = {"f0", "f0", "f1", "f1", "f1", "f2",
                                               "f2", "f2", "f2", "f2", "f2", "f2"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sprite->getContentSize(), Size(30.f, 5.f));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ClonesRunOnTheirOwn) {
    int calls = 0;
    auto* original = Sequence::create(MoveBy::create(0.05f, Vec2(10.f, 0.f)),
                                      CallFunc::create([&] { ++calls; }));
    Node* other = Node::create();
    scene_->addChild(other);
    node_->runAction(original);
    // The clone is taken with the original two frames into its three-frame move. It must still
    // make the full move of 10 from its own node and fire its own callback, which brings calls to
    // 2.
    frames(2);
    other->runAction(original->clone());
    frames(10);
    EXPECT_EQ(node_->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(other->getPosition(), Vec2(10.f, 0.f));
    EXPECT_EQ(calls, 2);

    // The reversed move goes by -10, so it leads from the 10 reached above back to 0.
    node_->runAction(MoveBy::create(0.05f, Vec2(10.f, 0.f))->reverse());
    frames(3);
    EXPECT_EQ(node_->getPosition(), Vec2(0.f, 0.f));
}

}  // namespace
