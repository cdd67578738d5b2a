// The director: view policy, scene replacement, the fade, pause and the frame loop.
#include <algorithm>
#include <memory>

#include "engine_fixture.h"

using namespace lumen;
using namespace enginetest;

namespace {

// Most tests compare a whole list of logged strings, so they check which hooks ran and in what
// order. Clearing the log just before a step limits the check to that step.
class DirectorTest : public EngineTest {
protected:
    // A one-by-one listener on the node that claims every touch and logs its phases.
    void listenOn(Node* node, Log* log, const std::string& name) {
        // The callbacks copy the name and the log pointer because they run after this method has
        // returned. The log itself has to outlive the listener.
        auto* listener = TouchOneByOneListener::create();
        // Returning true claims the touch, which is what lets this listener hear of its end or its
        // cancelling later.
        listener->onTouchBegan = [log, name](Touch*, Event*) {
            log->push_back(name + " began");
            return true;
        };
        listener->onTouchEnded = [log, name](Touch*, Event*) { log->push_back(name + " ended"); };
        listener->onTouchCancelled = [log, name](Touch*, Event*) {
            log->push_back(name + " cancelled");
        };
        hub()->addListenerWithSceneGraphPriority(listener, node);
    }
};

// Filled by position, so the order of fields matters. The frame is in pixels, design and win in
// points, and one scale is expected on both axes.
struct PolicyCase {
    Size frame, design;
    Size win;
    float scale;
};

TEST_F(DirectorTest, FixedWidthKeepsTheWidthAndRoundsTheHeightUp) {
    // The scale is frame width over design width, and the height follows from it: 1080 / 320 =
    // 3.375, and 1920 / 3.375 = 568.9 becomes 569.
    const PolicyCase cases[] = {
        {{1080, 1920}, {320, 480}, {320, 569}, 3.375f},
        {{720, 1280}, {320, 480}, {320, 569}, 2.25f},
        {{640, 1136}, {320, 480}, {320, 568}, 2.f},
        {{1125, 1909}, {320, 480}, {320, 544}, 3.515625f},  // 543.004: a sliver still counts
        {{1920, 1080}, {480, 320}, {480, 270}, 4.f},
    };
    for (const PolicyCase& c : cases) {
        View* view = View::createWithFrameSize("case", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height,
                                      ResolutionPolicy::FIXED_WIDTH);
        director()->setView(view);
        // The frame size is added to the message because there is no trace to tell which case
        // failed.
        EXPECT_EQ(director()->getWinSize(), c.win) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(director()->getVisibleSize(), c.win);
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
    }
    // Pixels count down from the top; points up from the bottom.
    View* view = director()->getView();
    // The bottom left pixel is the origin in points. The centre gives 960 / 4 = 240 and (1080 -
    // 540) / 4 = 135.
    EXPECT_EQ(view->convertPixelsToPoints(Vec2(0, 1080)), Vec2(0, 0));
    EXPECT_EQ(view->convertPixelsToPoints(Vec2(960, 540)), Vec2(240, 135));
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    Log seen;
    director()->setSceneObserver([&](Scene* s) { seen.push_back(s->getClassName()); });
    SceneProbe* first = SceneProbe::create("first", &log);
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);
    Ticker* oldAction = Ticker::create();
    // Keeps the action readable after its scene has been destroyed, so the step and stop counts
    // can be checked at the end.
    oldAction->retain();
    first->runAction(oldAction);

    SceneProbe* second = SceneProbe::create("second", &log);
    int queued = 0;
    director()->runOnGameThread([&] {
        // The new scene is already running when the queue drains.
        if (director()->getRunningScene() == second) ++queued;
    });
    // Drops the lines that the first scene logged as it entered, leaving only those of the change.
    log.clear();
    director()->replaceScene(second);
    // The call only files the request: the old scene is still the running one and no hook has been
    // called.
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(log.empty());
    frames(1);
    // The pool still holds the old scene until the frame ends.
    EXPECT_EQ(log, (Log{"first exit-started", "first exit", "first cleanup", "second enter",
                        "second entered", "~first"}));
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(seen, (Log{"Scene", "Scene"}));
    // The one frame drawn swaps the scenes before it steps any action, so the old scene's action
    // never gets a step but is still stopped once.
    EXPECT_EQ(oldAction->steps, 0);
    EXPECT_EQ(oldAction->stops, 1);
    oldAction->release();
}

TEST_F(DirectorTest, FadeEntersAtItsStartAndHandsOverAtItsEnd) {
    Log seen;
    SceneProbe* outgoing = SceneProbe::create("out", &log);
    director()->runWithScene(outgoing);
    frames(1);
    // Set once the outgoing scene is already running, so only what the fade reports ends up in
    // seen.
    director()->setSceneObserver([&](Scene* s) { seen.push_back(s == outgoing ? "out" : "in"); });

    SceneProbe* incoming = SceneProbe::create("in", &log);
    Ticker* outTicker = Ticker::create();
    Ticker* inTicker = Ticker::create();
    outgoing->runAction(outTicker);
    // Run on a scene that has not entered yet; the action waits and takes its first step together
    // with the fade.
    incoming->runAction(inTicker);
    // Only this ticker needs a reference, because its scene dies at the end of the fade. The other
    // lives on with the incoming scene.
    outTicker->retain();
    director()->replaceScene(FadeTransition::create(0.5f, incoming));
    log.clear();

    frames(1);  // the fade starts
    // Each scene gets half of its hooks now. The outgoing one has only started to exit and the
    // incoming one has not finished entering; the rest comes at the handover.
    EXPECT_EQ(log, (Log{"out exit-started", "in enter"}));
    EXPECT_STREQ(director()->getRunningScene()->getClassName(), "FadeTransition");
    // The observer is not told of the transition itself, although that is the running scene for
    // now.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(hub()->isTouchEnabled());

    log.clear();
    frames(28);  // 0.4833 s of fading: the fade counts the frame it started in
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(outTicker->steps, 29);  // both scenes' actions keep running
    EXPECT_EQ(inTicker->steps, 29);   // run before the fade began: stepped from its first frame
    frames(1);                        // 0.5 s: the end
    EXPECT_EQ(log, (Log{"out exit", "out cleanup", "~out", "in entered"}));
    EXPECT_EQ(director()->getRunningScene(), incoming);
    // The incoming scene is no child of the transition any more: it has become the running scene
    // in its own right.
    EXPECT_EQ(incoming->getParent(), nullptr);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_EQ(seen, (Log{"in"}));
    EXPECT_TRUE(hub()->isTouchEnabled());
    EXPECT_EQ(outTicker->stops, 1);
    frames(1);
    // 29 steps, one in the handover frame and one in this frame. A handover that skipped a step or
    // took one twice would show here.
    EXPECT_EQ(inTicker->steps, 31);
    outTicker->release();
}

TEST_F(DirectorTest, NoTouchReachesEitherSceneDuringTheFadeAndAHeldTouchIsCancelled) {
    Scene* outgoing = runScene();
    listenOn(outgoing, &log, "out");
    Scene* incoming = Scene::create();
    listenOn(incoming, &log, "in");
    hub()->dispatchTouchBegan(1, Vec2(10, 10));  // held across the start of the fade
    director()->replaceScene(FadeTransition::create(0.25f, incoming));
    frames(1);
    EXPECT_EQ(log, (Log{"out began", "out cancelled"}));

    log.clear();
    // Touch 1 was cancelled, so its end must log nothing more. Touch 2 begins and ends wholly
    // within the fade and must not be seen at all.
    hub()->dispatchTouchEnded(1, Vec2(10, 10));
    hub()->dispatchTouchBegan(2, Vec2(10, 10));
    hub()->dispatchTouchEnded(2, Vec2(10, 10));
    // With the frame above this makes 16, or 0.267 s, just past the 0.25 s fade.
    frames(15);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(log.empty());

    // Touches work again after the handover, and only the incoming scene hears this one.
    hub()->dispatchTouchBegan(3, Vec2(10, 10));
    EXPECT_EQ(log, (Log{"in began"}));
}

TEST_F(DirectorTest, ReplacingOrResettingDuringAFadeTearsDownBothScenes) {
    director()->runWithScene(SceneProbe::create("a", &log));
    director()->replaceScene(FadeTransition::create(1.f, SceneProbe::create("b", &log)));
    // Ten frames are a sixth of the 1 s fade, so both scenes are on stage when the next change is
    // asked for.
    frames(10);
    director()->replaceScene(SceneProbe::create("c", &log));
    log.clear();
    frames(1);
    // The "a exit-started" line is missing because it came when the fade began, before the log was
    // cleared. Both old scenes are fully torn down and destroyed before "c" enters.
    EXPECT_EQ(log, (Log{"b exit-started", "a exit", "a cleanup", "b exit", "b cleanup", "~a", "~b",
                        "c enter", "c entered"}));
    // The fade was cut short and never reached its end, yet touches have to be on again.
    EXPECT_TRUE(hub()->isTouchEnabled());

    director()->replaceScene(FadeTransition::create(1.f, SceneProbe::create("d", &log)));
    frames(2);
    log.clear();
    // A reset in mid-fade must take the same path as a replacement, only with no new scene
    // entering after it.
    Director::reset();
    EXPECT_EQ(log,
              (Log{"d exit-started", "c exit", "c cleanup", "d exit", "d cleanup", "~c", "~d"}));
}

TEST_F(DirectorTest, AChangeToASceneAlreadyInUseIsRefusedWithOneLogLine) {
    struct Case {
        const char* what;
        // Answers the scene asked for, given the one running and the one a fade brings in.
        std::function<Scene*(Scene* running, Scene* incoming)> ask;
        bool fading;  // asked while a fade to the incoming scene runs
    };
    const std::vector<Case> cases = {
        {"the running scene", [](Scene* running, Scene*) { return running; }, false},
        {"a fade to the running scene",
         [](Scene* running, Scene*) { return FadeTransition::create(0.3f, running); }, false},
        {"the scene a fade brings in", [](Scene*, Scene* incoming) { return incoming; }, true},
        {"another fade to it",
         [](Scene*, Scene* incoming) { return FadeTransition::create(0.3f, incoming); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* running = Scene::create();
        director()->replaceScene(running);
        frames(1);
        Scene* incoming = Scene::create();
        if (c.fading) {
            director()->replaceScene(FadeTransition::create(0.5f, incoming));
            frames(5);
        }
        // The scene that has to be running at the end, whether the refused request came during a
        // fade or not.
        Scene* stays = c.fading ? incoming : running;
        Ticker* ticker = Ticker::create();
        // Started right before the request, so exactly 40 steps in 40 frames show that the scene
        // was neither restarted nor stopped for a frame.
        stays->runAction(ticker);
        log.clear();
        listenOn(stays, &log, "stays");

        // Logging is on only around the refused change, so the captured text holds nothing from
        // the setup.
        setLogEnabled(true);
        ::testing::internal::CaptureStderr();
        director()->replaceScene(c.ask(running, incoming));
        // Long enough for the rest of the 0.5 s fade to finish, and for a 0.3 s fade to show
        // itself had it been accepted.
        frames(40);
        // Ends the capture before any check runs. Google Test allows one stderr capture at a time,
        // so the next case could not start its own otherwise.
        const std::string logged = ::testing::internal::GetCapturedStderr();
        setLogEnabled(false);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_EQ(director()->getRunningScene(), stays);
        EXPECT_TRUE(stays->isRunning());
        EXPECT_EQ(ticker->steps, 40);
        // One began and one ended line show that the listener is still there, registered once, and
        // that touches are on.
        hub()->dispatchTouchBegan(0, Vec2(10, 10));
        hub()->dispatchTouchEnded(0, Vec2(10, 10));
        EXPECT_EQ(log, (Log{"stays began", "stays ended"}));
    }
}

TEST_F(DirectorTest, AFadeStartedBeforeAPauseStillEndsAndGivesTouchesBack) {
    runScene();
    Scene* incoming = Scene::create();
    listenOn(incoming, &log, "in");
    Ticker* ticker = Ticker::create();
    incoming->runAction(ticker);
    director()->replaceScene(FadeTransition::create(0.25f, incoming));
    frames(1);
    director()->pause();
    // 16 frames with the one before the pause, 0.267 s in all, so the 0.25 s fade must have run on
    // while paused.
    frames(15);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(hub()->isTouchEnabled());
    // The single step comes from the fade's first frame, drawn before the pause.
    EXPECT_EQ(ticker->steps, 1) << "the scenes' own actions stay paused";
    hub()->dispatchTouchBegan(0, Vec2(10, 10));
    EXPECT_EQ(log, (Log{"in began"}));
}

// Whether a scene comes by run or by replace, what it starts in its enter hook first runs in
// the first frame after it entered.
TEST_F(DirectorTest, WhatASceneStartsInItsEnterHookFirstRunsInItsFirstFrameByRunOrByReplace) {
    class Starting : public Scene {
    public:
        static Starting* create() { return finishCreate(new Starting(), true); }
        // Starts both an action and the update from inside the hook, the moment whose timing is
        // under test.
        void onEnter() override {
            Scene::onEnter();
            runAction(ticker);
            scheduleUpdate();
        }
        void update(float) override { ++updates; }
        // Not retained, so until the hook runs it only the pool keeps it alive. The scene
        // therefore has to enter before the next frame drawn after its creation has ended.
        Ticker* ticker = Ticker::create();
        int updates = 0;
    };
    Starting* byRun = Starting::create();
    director()->runWithScene(byRun);
    frames(1);
    EXPECT_EQ(byRun->ticker->steps, 1);
    EXPECT_EQ(byRun->updates, 1);
    Starting* byReplace = Starting::create();
    // Here the scene enters inside the frame, not before it as with runWithScene. Both counts must
    // still be 1: 0 would mean a start one frame late.
    director()->replaceScene(byReplace);
    frames(1);
    EXPECT_EQ(byReplace->ticker->steps, 1);
    EXPECT_EQ(byReplace->updates, 1);
}

TEST_F(DirectorTest, TearingDownReleasesUnrunWorkAndEmptiesTheFrameCache) {
    runScene();
    // Each node is held only by what is queued: a function, and a capture still waiting for
    // its frame. They go while the director's subsystems are still there for them.
    int releasedWithTheDirector = 0;
    // Wraps a node in a shared pointer whose deleter gives back the extra reference taken here.
    // The node can thus go only when the last copy of the pointer does, and the deleter notes
    // whether the director still existed then.
    auto heldNode = [&](const char* name) {
        NodeProbe* node = NodeProbe::create(name, &log);
        node->retain();
        return std::shared_ptr<Node>(node, [&releasedWithTheDirector](Node* n) {
            // This getter only looks, so asking does not create a director.
            if (Director::getExistingInstance()) ++releasedWithTheDirector;
            n->release();
        });
    };
    {
        // The locals end with this block, leaving the copies inside the queued function and the
        // capture callback as the last holders. No frame is drawn, so neither of them gets to run.
        const std::shared_ptr<Node> queued = heldNode("queued");
        const std::shared_ptr<Node> captured = heldNode("captured");
        director()->runOnGameThread([queued] {});
        captureScreen([captured](bool, const std::string&) {}, "never.png");
    }
    SpriteFrame* frame = SpriteFrame::create("f.png", "t.png", Size(2, 2));
    // Keeps the frame readable after the reset. A count of 1 at the end is this reference alone,
    // so the cache has dropped its own.
    frame->retain();
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "f.png");

    Director::reset();
    EXPECT_EQ(std::count(log.begin(), log.end(), "~queued"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~captured"), 1);
    EXPECT_EQ(releasedWithTheDirector, 2);
    EXPECT_EQ(Director::getExistingInstance(), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("f.png"));
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    frame->release();
}

TEST_F(DirectorTest, NodesOutlivingAResetDoNotBringADirectorBack) {
    Layer* layer = Layer::create();
    layer->setAccelerometerEnabled(true);
    Node* tree = Node::create();
    tree->addChild(Menu::create());
    tree->addChild(layer);
    // Lets the menu and the layer outlive the director, so that their destructors run when there
    // is none.
    tree->retain();
    runScene()->addChild(tree);
    // The device is switched off directly and not through the layer.
    Device::setAccelerometerEnabled(false);

    Director::reset();
    // Destroys the tree after the reset. Any destructor asking for the director in the creating
    // way would bring a new one up, which the check below would see.
    tree->release();
    EXPECT_EQ(Director::getExistingInstance(), nullptr);
}

TEST_F(DirectorTest, PauseStopsActionsUpdatesAndTimersButNotTheQueueTouchesOrEvents) {
    Scene* scene = runScene();
    // Used as a plain child node here; only its recorded deltas matter, so it gets no log.
    SceneProbe* node = SceneProbe::create("node", nullptr);
    scene->addChild(node);
    Ticker* ticker = Ticker::create();
    node->runAction(ticker);
    node->scheduleUpdate();
    int timer = 0, queued = 0, custom = 0, touched = 0;
    // With an interval of 0 the timer fires once in every frame that runs timers.
    node->schedule([&](float) { ++timer; }, 0, "t");
    hub()->addCustomListener("ping", [&](CustomEvent*) { ++custom; });
    auto* listener = TouchOneByOneListener::create();
    // Counts the touch and claims it in one expression, as the count is above 0 after the
    // increment.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touched > 0; };
    hub()->addListenerWithSceneGraphPriority(listener, node);
    frames(1);

    director()->pause();
    director()->pause();  // a flag, not a count
    director()->runOnGameThread([&] { ++queued; });
    frames(3);
    hub()->dispatchCustomEvent("ping");
    hub()->dispatchTouchBegan(0, Vec2(1, 1));
    // Four frames have been drawn, but steps, updates and timer stand at 1 from the frame before
    // the pause. The queue, the custom event and the touch came through while paused.
    EXPECT_EQ(ticker->steps, 1);
    EXPECT_EQ(node->deltas.size(), 1u);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(touched, 1);

    // One resume undoes both pause calls.
    director()->resume();
    frames(2);
    // The first frame after resuming carries a delta of 0, so the paused time is never caught up.
    // The timer still fires in that frame, which makes its count 1 + 2 = 3.
    EXPECT_EQ(node->deltas, (std::vector<float>{kFrame, 0.f, kFrame}));
    EXPECT_DOUBLE_EQ(ticker->seconds, 2.0 * kFrame);
    EXPECT_EQ(timer, 3);
}

TEST_F(DirectorTest, AStoppedLoopDrawsNothingNotEvenTheQueue) {
    runScene();
    int queued = 0;
    director()->runOnGameThread([&] { ++queued; });
    // Stronger than pause: frames are not even counted, and the queued function waits. It is kept,
    // though, and runs in the first frame after the loop starts again.
    director()->stopAnimation();
    frames(5);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(director()->getFrameCount(), 0u);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(director()->getFrameCount(), 1u);
}

TEST_F(DirectorTest, FramesAndTimeAccumulateAndResetStartsAfresh) {
    runScene();
    frames(600);
    // The count is exact because runScene draws no frame of its own.
    EXPECT_EQ(director()->getFrameCount(), 600u);
    // 600 deltas of 1/60 s make 10 s, checked with a tolerance because 1/60 has no exact float
    // form.
    EXPECT_NEAR(director()->getTotalTime(), 10.0, 1e-5);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), kFrame);
    // The pause, the observer and the listener are set only to leave the director in a changed
    // state that the reset has to clear.
    director()->pause();
    int observed = 0;
    director()->setSceneObserver([&](Scene*) { ++observed; });
    hub()->addCustomListener("x", [](CustomEvent*) {});

    Director::reset();
    Director* fresh = Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getView(), nullptr);
    EXPECT_FALSE(fresh->isPaused());
    EXPECT_EQ(fresh->getFrameCount(), 0u);
    EXPECT_EQ(fresh->getTotalTime(), 0.0);
    EXPECT_EQ(fresh->getEventHub()->getListenerCount(), 0u);
    // Running a scene would call the observer had it survived the reset, so observed has to stay
    // 0.
    fresh->runWithScene(Scene::create());
    EXPECT_EQ(observed, 0);
}

TEST_F(DirectorTest, SetViewHoldsAReference) {
    View* view = View::create("held");
    EXPECT_EQ(view->getFrameSize(), View::kDefaultFrameSize);
    director()->setView(view);
    frames(1);  // drains the pool
    EXPECT_EQ(director()->getView(), view);
    // The pool has let go of the view by now, so the one reference left is the director's. Without
    // it the view would be gone.
    EXPECT_EQ(view->getReferenceCount(), 1u);
}

}  // namespace
