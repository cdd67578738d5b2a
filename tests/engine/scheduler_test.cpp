// Frame order, interval timers, the game-thread queue and actions through the director.
#include <atomic>
#include <thread>

#include "engine_fixture.h"

using namespace lumen;
using namespace enginetest;

namespace {

// Starts a test with a running scene in scene_. Work on a probe placed directly in that scene
// proceeds at once, while work on a probe under a detached parent has to wait for that parent to
// join.
class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    // Hands back a plain pointer without retaining, so the node lives only as long as its parent
    // or some other holder keeps it.
    NodeProbe* addProbe(Node* parent = nullptr) {
        NodeProbe* node = NodeProbe::create("n", nullptr);
        (parent ? parent : scene_)->addChild(node);
        return node;
    }
    Scene* scene_ = nullptr;
};

TEST_F(SchedulerTest, EachFrameRunsQueueThenActionsThenUpdatesInOrderThenTimers) {
    Log order;
    NodeProbe* a = addProbe();
    NodeProbe* b = addProbe();
    b->onUpdate = [&](float) { order.push_back("update b"); };
    a->onUpdate = [&](float) { order.push_back("update a"); };
    b->scheduleUpdate();  // scheduled first, so it runs first
    a->scheduleUpdate();
    // An interval of 0 makes the timer due in each frame.
    a->schedule([&](float) { order.push_back("timer"); }, 0, "t");
    a->runAction(Ticker::create(0, [&](Ticker*) { order.push_back("action"); }));
    // Posted last but expected first: the calls above are made in another order than the phases,
    // so the result cannot come from call order alone.
    director()->runOnGameThread([&] { order.push_back("queue"); });
    frames(1);
    EXPECT_EQ(order, (Log{"queue", "action", "update b", "update a", "timer"}));
}

TEST_F(SchedulerTest, TimersFireOneIntervalAfterSchedulingAndMayUnscheduleThemselves) {
    NodeProbe* node = addProbe();
    std::vector<unsigned long> half, every, once, self;
    // Builds a callback that notes the frame it ran in. The count still stands at the frames
    // already finished while a callback runs, hence the + 1: the first frame is noted as 1.
    auto at = [&](std::vector<unsigned long>& v) {
        return [&v, this](float) { v.push_back(director()->getFrameCount() + 1); };
    };
    node->schedule(at(half), 0.5f, "half");
    node->schedule(at(every), 0, "every");
    node->scheduleOnce(at(once), 0.1f, "once");
    node->schedule(
        [&](float) {
            self.push_back(director()->getFrameCount() + 1);
            // Unschedules from inside the timer's own callback, on its second run, so the list has
            // to stop at two entries.
            if (self.size() == 2) node->unschedule("self");
        },
        0, "self");
    frames(61);
    // A frame lasts a sixtieth of a second here, so 0.5 s comes due at frames 30 and 60, and 0.1 s
    // at frame 6.
    EXPECT_EQ(half, (std::vector<unsigned long>{30, 60}));
    EXPECT_EQ(every.size(), 61u);
    EXPECT_EQ(once, (std::vector<unsigned long>{6}));
    EXPECT_EQ(self, (std::vector<unsigned long>{1, 2}));
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_FALSE(node->isScheduled("self"));
    EXPECT_TRUE(node->isScheduled("half"));

    // The same key again replaces the timer and restarts its interval.
    half.clear();
    // Set after frame 61. A quarter second is 15 frames, so it fires at 61 + 15 = 76; had the old
    // timer's one frame since its firing at 60 carried over, it would fire at 75.
    node->schedule(at(half), 0.25f, "half");
    frames(15);
    EXPECT_EQ(half, (std::vector<unsigned long>{76}));
}

TEST_F(SchedulerTest, WhatIsAddedDuringAFrameFirstRunsInTheNextOne) {
    NodeProbe* first = addProbe();
    NodeProbe* second = addProbe();
    int timer = 0;
    Ticker* ticker = Ticker::create();
    first->onUpdate = [&](float) {
        // The probe has already recorded this update's delta when onUpdate runs, so a size of 1
        // means the first update. Later updates must not schedule the work again.
        if (first->deltas.size() != 1) return;
        second->scheduleUpdate();
        second->schedule([&](float) { ++timer; }, 0, "t");
    };
    first->scheduleUpdate();
    // Ends after one step, so the ticker is handed to the second node a single time, in the middle
    // of the action phase.
    first->runAction(Ticker::create(1, [&](Ticker*) { second->runAction(ticker); }));
    frames(1);
    EXPECT_TRUE(second->deltas.empty());
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(ticker->steps, 0);
    frames(1);
    EXPECT_EQ(second->deltas.size(), 1u);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(ticker->steps, 1);

    // Run from the queue, inside the frame: also the next frame.
    Ticker* queued = Ticker::create();
    // The queue is drained before actions are stepped, so without the deferral this action would
    // already take a step in the same frame.
    director()->runOnGameThread([&] { second->runAction(queued); });
    frames(1);
    EXPECT_EQ(queued->steps, 0);
    frames(1);
    EXPECT_EQ(queued->steps, 1);
}

TEST_F(SchedulerTest, WorkWaitsUntilTheNodeRunsPausesWhenItLeavesAndDiesOnCleanup) {
    Node* holder = Node::create();
    holder->retain();  // off the tree for a while
    NodeProbe* node = addProbe(holder);
    int timer = 0;
    Ticker* ticker = Ticker::create();
    // Keeps the ticker readable after the cleanup below has let go of it.
    ticker->retain();
    node->runAction(ticker);
    node->scheduleUpdate();
    node->schedule([&](float) { ++timer; }, 0, "t");
    frames(2);
    EXPECT_EQ(ticker->steps + timer + int(node->deltas.size()), 0);

    scene_->addChild(holder);
    frames(2);
    EXPECT_EQ(ticker->steps, 2);
    EXPECT_EQ(timer, 2);

    // The two frames off the tree add nothing: 2 steps before, 1 after the return, 3 in all.
    holder->removeFromParentAndCleanup(false);  // leaves, keeps its work
    frames(2);
    scene_->addChild(holder);  // reparented: resumes
    frames(1);
    EXPECT_EQ(ticker->steps, 3);
    EXPECT_EQ(timer, 3);

    // Pausing the node itself while the tree runs has the same effect as leaving it. The node's
    // updates end at 2 + 1 + 1 = 4.
    node->pause();
    frames(2);
    node->resume();
    frames(1);
    EXPECT_EQ(ticker->steps, 4);
    EXPECT_EQ(node->deltas.size(), 4u);

    // The cleanup starts at the holder but must reach the work of the node below it. The one
    // reference left on the ticker is the test's own, and the retained holder keeps the node
    // readable.
    holder->removeFromParent();  // with cleanup: everything goes
    EXPECT_EQ(ticker->stops, 1);
    EXPECT_EQ(ticker->getReferenceCount(), 1u);
    EXPECT_FALSE(node->isScheduled("t"));
    ticker->release();
    holder->release();
}

TEST_F(SchedulerTest, ANodeMayRemoveItselfFromItsOwnActionUpdateOrTimer) {
    auto make = [&](const char* name) {
        NodeProbe* n = NodeProbe::create(name, &log);
        scene_->addChild(n);
        return n;
    };
    NodeProbe* byAction = make("action");
    NodeProbe* byUpdate = make("update");
    NodeProbe* byTimer = make("timer");
    NodeProbe* stopper = make("stopper");
    frames(1);  // the tree alone holds them now
    log.clear();

    byAction->runAction(Ticker::create(0, [byAction](Ticker*) { byAction->removeFromParent(); }));
    byUpdate->onUpdate = [byUpdate](float) { byUpdate->removeFromParent(); };
    byUpdate->scheduleUpdate();
    byTimer->schedule([byTimer](float) { byTimer->removeFromParent(); }, 0, "t");
    // Stopping every action from inside one of them.
    Ticker* other = Ticker::create();
    other->retain();
    // Stops the list while it is being walked. The second action comes after this one and must not
    // get its step in the same frame.
    stopper->runAction(Ticker::create(0, [stopper](Ticker*) { stopper->stopAllActions(); }));
    stopper->runAction(other);
    frames(1);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    // A probe logs "~" and its name when destroyed, so this shows that the nodes were really freed
    // and not merely detached.
    EXPECT_EQ(std::count(log.begin(), log.end(), "~action") +
                  std::count(log.begin(), log.end(), "~update") +
                  std::count(log.begin(), log.end(), "~timer"),
              3);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0);
    EXPECT_EQ(other->steps, 0);
    other->release();
}

TEST_F(SchedulerTest, ActionsByTagAndCount) {
    NodeProbe* node = addProbe();
    Ticker* tagged = Ticker::create();
    // The test's own reference lets it read the stop count after the node has dropped the action.
    tagged->retain();
    tagged->setTag(7);
    node->runAction(Ticker::create(2));
    node->runAction(tagged);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    frames(2);  // the two-step one ends
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(tagged->stops, 1);
    tagged->release();
}

TEST_F(SchedulerTest, TheQueueTakesWorkFromOtherThreads) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) director()->runOnGameThread([&] { ++ran; });
        });
    // All 400 posts are in the queue once the threads have joined, so a count still at 0 shows
    // that posting never runs the work itself.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ran, 0);
    int later = 0;
    // The inner post happens while the queue is being drained. Running it in the same pass would
    // let work that keeps reposting itself hold up a frame without end.
    director()->runOnGameThread([&] { director()->runOnGameThread([&] { ++later; }); });
    frames(1);
    EXPECT_EQ(ran, 400);
    EXPECT_EQ(later, 0);  // posted while draining: next frame
    frames(1);
    EXPECT_EQ(later, 1);
}

}  // namespace
