// Touch, acceleration and custom-event delivery: claims, swallowing, priority and safety.
#include <algorithm>

#include "engine_fixture.h"

using namespace lumen;
using namespace enginetest;

namespace {

// Listeners write to log_, which is separate from the log that node probes write to. Dispatches
// deliver before they return, so a test can read log_ right after one without running a frame.
class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    // A node in the scene with a one-by-one listener that logs "<name> <phase>".
    Node* touchable(const std::string& name, bool claims, bool swallows, Node* parent = nullptr,
                    int z = 0) {
        // Without a parent the node goes straight into the scene. The z value is its local drawing
        // order among its siblings, which in turn decides when its listener is asked.
        Node* node = Node::create();
        (parent ? parent : scene_)->addChild(node, z);
        hub()->addListenerWithSceneGraphPriority(listener(name, claims, swallows), node);
        return node;
    }
    // As touchable, on a new node of the scene, answering the listener.
    TouchOneByOneListener* touchableListener(const std::string& name, bool claims, bool swallows) {
        // The returned pointer carries no reference for the caller. Once a frame has passed the
        // hub is the sole holder, and a test that still needs the listener after removing it has
        // to retain it.
        TouchOneByOneListener* l = listener(name, claims, swallows);
        Node* node = Node::create();
        scene_->addChild(node);
        hub()->addListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // The answer to began decides what follows: a listener that declines hears no moved or ended
    // for that finger. The name is captured by value because the callbacks outlive this call and
    // its argument.
    TouchOneByOneListener* listener(const std::string& name, bool claims, bool swallows) {
        auto* l = TouchOneByOneListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            log_.push_back(name + " began " + std::to_string(t->getId()));
            return claims;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log_.push_back(name + " moved " + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log_.push_back(name + " ended " + std::to_string(t->getId()));
        };
        return l;
    }
    // Sets no moved callback and logs no finger number, so moves leave no trace from such a
    // listener.
    TouchAllAtOnceListener* allAtOnce(const std::string& name) {
        auto* l = TouchAllAtOnceListener::create();
        l->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event*) {
            log_.push_back(name + " began");
        };
        l->onTouchesEnded = [this, name](const std::vector<Touch*>&, Event*) {
            log_.push_back(name + " ended");
        };
        return l;
    }
    void tap(int id = 0) {
        hub()->dispatchTouchBegan(id, Vec2(5, 5));
        hub()->dispatchTouchEnded(id, Vec2(5, 5));
    }
    Scene* scene_ = nullptr;
    Log log_;
};

TEST_F(TouchTest, ClaimedTouchesGoOnlyToTheClaimerAndSwallowingHidesThemFromThoseBehind) {
    // Added later is drawn later, so asked earlier.
    touchable("back", true, false);
    // Claims and swallows, so neither "back" behind it nor the all-at-once listener may appear in
    // the log.
    touchable("middle", true, true);
    touchable("front", false, false);
    hub()->addListenerWithFixedPriority(allAtOnce("all"), 1);
    hub()->dispatchTouchBegan(0, Vec2(5, 5));
    // The claim, not the position, decides who gets the rest of the finger, so a move far from the
    // start still arrives.
    hub()->dispatchTouchMoved(0, Vec2(300, 500));  // wherever the finger goes
    hub()->dispatchTouchEnded(0, Vec2(300, 500));
    // "front" was asked first but declined, so its single line is the began.
    EXPECT_EQ(log_, (Log{"front began 0", "middle began 0", "middle moved 0", "middle ended 0"}));
    EXPECT_EQ(hub()->getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, WithoutSwallowingEveryClaimerAndTheAllAtOnceListenersSeeTheTouch) {
    touchable("back", true, false);
    touchable("front", true, false);
    hub()->addListenerWithFixedPriority(allAtOnce("all"), 1);
    tap();
    // Within each phase the one-by-one listeners come first, front before back, and the
    // all-at-once listener follows them.
    EXPECT_EQ(log_, (Log{"front began 0", "back began 0", "all began", "front ended 0",
                         "back ended 0", "all ended"}));
}

TEST_F(TouchTest, PriorityFollowsGlobalOrderThenReverseDrawingOrderWithFixedOnesAround) {
    Node* parent = touchable("parent", false, false);
    touchable("child-behind", false, false, parent, -1);  // drawn before its parent
    touchable("child-front", false, false, parent, 1);
    Node* late = touchable("sibling-drawn-last", false, false);
    // Its local order of -5 alone would put it behind its parent. The global order of 1 outranks
    // that and brings it ahead of all the other nodes.
    Node* raised = touchable("raised", false, false, parent, -5);
    raised->setGlobalZOrder(1.f);
    // Registered out of numerical order on purpose of the check: negative priorities are asked
    // before the nodes and positive ones after them, lower numbers first.
    hub()->addListenerWithFixedPriority(listener("fixed+2", false, false), 2);
    hub()->addListenerWithFixedPriority(listener("fixed-1", false, false), -1);
    hub()->addListenerWithFixedPriority(listener("fixed+1", false, false), 1);
    hub()->addListenerWithFixedPriority(listener("fixed-3", false, false), -3);
    // Nobody claims or swallows, so this one began reaches all nine listeners and shows the
    // complete order.
    hub()->dispatchTouchBegan(0, Vec2(5, 5));
    EXPECT_EQ(log_, (Log{"fixed-3 began 0", "fixed-1 began 0", "raised began 0",
                         "sibling-drawn-last began 0", "child-front began 0", "parent began 0",
                         "child-behind began 0", "fixed+1 began 0", "fixed+2 began 0"}));

    // Reordering the tree changes the order at the next touch.
    log_.clear();
    // Now drawn before the parent and its children, so it is asked after them. Behind the two
    // negative priorities and "raised", "child-front" moves up to index 3 and this node drops to
    // index 6.
    late->setLocalZOrder(-1);
    hub()->dispatchTouchBegan(1, Vec2(5, 5));
    EXPECT_EQ(log_[3], "child-front began 1");
    EXPECT_EQ(log_[6], "sibling-drawn-last began 1");
}

TEST_F(TouchTest, NodesThatDoNotRunOrArePausedGetNothingHiddenOnesDo) {
    Node* paused = touchable("paused", true, true);
    Node* hidden = touchable("hidden", true, false);
    Node* detached = Node::create();
    // This listener and the paused one would claim, swallow and log if they were asked, so either
    // one getting the touch would show in the log.
    hub()->addListenerWithSceneGraphPriority(listener("detached", true, true), detached);
    paused->pause();
    hidden->setVisible(false);
    tap();
    EXPECT_EQ(log_, (Log{"hidden began 0", "hidden ended 0"}));

    // A claimer paused mid-touch misses the rest of it.
    log_.clear();
    hub()->dispatchTouchBegan(0, Vec2(5, 5));
    // The ended phase is not delivered to the paused claimer, yet the finger must still be
    // forgotten, or the active count would stay at 1.
    hidden->pause();
    hub()->dispatchTouchEnded(0, Vec2(5, 5));
    EXPECT_EQ(log_, (Log{"hidden began 0"}));
    EXPECT_EQ(hub()->getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, SeveralFingersAreTrackedByIdentifier) {
    Node* left = touchable("left", true, true);
    touchable("right", true, true);
    // The front one ("right") claims finger 1; once it is gone, finger 2 goes to "left".
    hub()->dispatchTouchBegan(1, Vec2(5, 5));
    // The last child is the node of "right", added after "left". Pausing it lets finger 2 pass on
    // to "left" while finger 1 stays claimed by "right".
    scene_->getChildren().back()->pause();
    hub()->dispatchTouchBegan(2, Vec2(6, 6));
    hub()->dispatchTouchMoved(2, Vec2(7, 7));
    // Finger 1 belongs to the paused "right", so its end is heard by nobody, and "left" must not
    // get it in its place.
    hub()->dispatchTouchEnded(1, Vec2(5, 5));
    hub()->dispatchTouchEnded(2, Vec2(7, 7));
    EXPECT_EQ(log_, (Log{"right began 1", "left began 2", "left moved 2", "left ended 2"}));
    EXPECT_EQ(left->getChildrenCount(), 0u);
}

TEST_F(TouchTest, ARemovedListenerHearsNothingMoreAtOnceAndAnAddedOneJoinsAfterTheDispatch) {
    Node* front = Node::create();
    Node* back = Node::create();
    scene_->addChild(back);
    scene_->addChild(front);
    auto* backListener = listener("back", false, false);
    hub()->addListenerWithSceneGraphPriority(backListener, back);
    auto* frontListener = TouchOneByOneListener::create();
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("front began");
        hub()->removeListener(backListener);  // not called, even in this dispatch
        // A priority of -1 would place the new listener ahead of this one, but the dispatch under
        // way must not pick it up.
        hub()->addListenerWithFixedPriority(listener("added", false, false), -1);
        return false;
    };
    hub()->addListenerWithSceneGraphPriority(frontListener, front);
    hub()->dispatchTouchBegan(0, Vec2(5, 5));
    EXPECT_EQ(log_, (Log{"front began"}));
    log_.clear();
    // Removed before the next touch, as its callback would otherwise register yet another "added"
    // listener.
    hub()->removeListener(frontListener);
    hub()->dispatchTouchBegan(1, Vec2(5, 5));
    EXPECT_EQ(log_, (Log{"added began 1"}));
}

TEST_F(TouchTest, AListenerRemovedAndAddedAgainInOneDispatchIsRegisteredOnce) {
    Node* node = Node::create();
    scene_->addChild(node);
    TouchOneByOneListener* again = listener("again", true, false);
    hub()->addListenerWithSceneGraphPriority(again, node);
    // The references and the listener count with exactly one registration in place, taken as the
    // measure for the end of the test.
    const unsigned references = again->getReferenceCount();
    const size_t count = hub()->getListenerCount();
    auto* first = TouchOneByOneListener::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        hub()->removeListener(again);
        hub()->addListenerWithSceneGraphPriority(again, node);
        return false;
    };
    // At priority -1 it runs before the node's listener, so the removal and the second
    // registration are both done before "again" would have had its turn.
    hub()->addListenerWithFixedPriority(first, -1);
    tap(0);
    EXPECT_TRUE(log_.empty()) << "added again during the dispatch: it joins after it";
    // Taken out so that the second tap does not repeat the swap, and so that the count can match
    // the one noted before.
    hub()->removeListener(first);

    tap(1);
    EXPECT_EQ(log_, (Log{"again began 1", "again ended 1"}));
    EXPECT_EQ(again->getReferenceCount(), references);
    EXPECT_EQ(hub()->getListenerCount(), count);
    // One removal has to be enough. If the listener had been entered twice, the tap after this
    // would still reach it and the count would not fall to count - 1.
    hub()->removeListener(again);
    log_.clear();
    tap(2);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(hub()->getListenerCount(), count - 1);
}

// The front listener ends finger 0 from inside its began callback: the touch it was given is
// over, so the listener behind is not asked about it and holds no claim on it afterwards.
TEST_F(TouchTest, ACallbackThatEndsItsOwnFingerEndsThePhaseThere) {
    struct Case {
        const char* what;
        std::function<void(EventHub*)> endFinger;
        // In the "began again" case the inner dispatch asks front and then behind, which makes
        // three lines with the outer front. The outer dispatch then stops, so behind is not asked
        // a second time.
        Log during;  // the first touch, and what the callback's own dispatches delivered
    };
    const std::vector<Case> cases = {
        {"touch turned off", [](EventHub* h) { h->setTouchEnabled(false); }, {"front began 0"}},
        {"ended", [](EventHub* h) { h->dispatchTouchEnded(0, Vec2(5, 5)); }, {"front began 0"}},
        {"cancelled",
         [](EventHub* h) { h->dispatchTouchCancelled(0, Vec2(5, 5)); },
         {"front began 0"}},
        {"began again",
         [](EventHub* h) { h->dispatchTouchBegan(0, Vec2(6, 6)); },
         {"front began 0", "front began 0", "behind began 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        // The switch takes effect in the next frame. Each case gets its own scene, so the
        // listeners of the case before sit on nodes that no longer run and stay silent.
        director()->replaceScene(scene);
        frames(1);
        bool ended = false;
        auto* behind = listener("behind", true, false);
        Node* back = Node::create();
        scene->addChild(back);
        hub()->addListenerWithSceneGraphPriority(behind, back);
        Node* front = Node::create();
        scene->addChild(front);
        auto* frontListener = TouchOneByOneListener::create();
        frontListener->onTouchBegan = [&](Touch* t, Event*) {
            log_.push_back("front began " + std::to_string(t->getId()));
            if (!ended) {
                // Set before the call, because beginning the finger again re-enters this callback
                // and would otherwise recurse without end.
                ended = true;
                c.endFinger(hub());
            }
            return false;
        };
        hub()->addListenerWithSceneGraphPriority(frontListener, front);
        log_.clear();
        hub()->dispatchTouchBegan(0, Vec2(5, 5));
        EXPECT_EQ(log_, c.during);

        // Undoes the first case, where touch was left off. The others never turned it off.
        hub()->setTouchEnabled(true);
        // In the "began again" case finger 0 is still down and claimed by behind. Ending it here,
        // before the log is cleared, gives the final tap the same start in all cases.
        hub()->dispatchTouchEnded(0, Vec2(5, 5));
        log_.clear();
        tap(0);
        // A fresh finger with the same number goes the normal way: front declines, behind claims
        // and hears one end.
        EXPECT_EQ(log_, (Log{"front began 0", "behind began 0", "behind ended 0"}));
        EXPECT_EQ(hub()->getActiveTouchCount(), 0u);
    }
}

// The order is kept between touches: each kind of change to the tree must still reach it.
TEST_F(TouchTest, TheOrderFollowsEveryChangeOfTheTreeAfterATouchHasUsedIt) {
    // a and b are siblings, a drawn first; empty nodes stand behind and in front of them.
    struct Case {
        const char* what;
        std::function<void(Node* a, Node* b, Node* back, Node* front)> change;
    };
    // The retain carries the node over the moment when it has no parent, and the false keeps its
    // listener registered. A removal with cleanup would drop the listener, leaving nothing to
    // reorder.
    auto moveTo = [](Node* node, Node* parent) {
        node->retain();
        node->removeFromParentAndCleanup(false);
        parent->addChild(node);
        node->release();
    };
    // Each change puts a in front of b in drawing order, so one expected result, the reverse of
    // the first tap, serves all four.
    const std::vector<Case> cases = {
        {"a raised among its siblings", [](Node* a, Node*, Node*, Node*) { a->setLocalZOrder(5); }},
        {"a given a global order", [](Node* a, Node*, Node*, Node*) { a->setGlobalZOrder(1.f); }},
        {"a moved in front", [&](Node* a, Node*, Node*, Node* front) { moveTo(a, front); }},
        {"b moved behind", [&](Node*, Node* b, Node* back, Node*) { moveTo(b, back); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        director()->replaceScene(scene);
        frames(1);
        Node* back = Node::create();
        scene->addChild(back);
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* front = Node::create();
        scene->addChild(front);
        Node* a = touchable("a", false, false, parent);
        Node* b = touchable("b", false, false, parent);
        log_.clear();
        // Makes the hub sort and keep an order, which the change that follows then has to
        // invalidate. Without this tap the test would pass even if stale orders were used.
        tap(0);
        EXPECT_EQ(log_, (Log{"b began 0", "a began 0"}));
        c.change(a, b, back, front);
        log_.clear();
        tap(1);
        // For example, once b hangs below the back node it is drawn before the parent holding a,
        // so a is asked first.
        EXPECT_EQ(log_, (Log{"a began 1", "b began 1"}));
    }
}

// A scene built in full before it is shown: its listeners joined in another order than it
// draws, and neither the order nor the numbering kept for the scene before may serve it.
TEST_F(TouchTest, AScenePreparedBeforeItIsShownIsAskedInItsDrawingOrder) {
    Scene* next = Scene::create();
    Node* back = Node::create();
    next->addChild(back);
    Node* front = Node::create();
    next->addChild(front);
    // "back" is registered first but must be asked last, so registration order cannot produce the
    // expected log.
    hub()->addListenerWithSceneGraphPriority(listener("back", false, false), back);
    hub()->addListenerWithSceneGraphPriority(listener("front", false, false), front);
    // Neither node is running yet, so nothing is logged although both listeners are already
    // registered.
    tap(0);  // orders the listeners while the empty scene runs
    EXPECT_TRUE(log_.empty());
    director()->replaceScene(next);
    // The replacement is carried out in this frame; before it the new nodes do not run and would
    // not be asked.
    frames(1);
    tap(1);
    EXPECT_EQ(log_, (Log{"front began 1", "back began 1"}));
}

// The order kept between touches must not keep a listener that was removed and freed.
TEST_F(TouchTest, AListenerRemovedBetweenTwoTouchesIsFreedAndNotAskedAgain) {
    TouchOneByOneListener* gone = touchableListener("gone", false, false);
    touchable("stays", false, false);
    frames(1);  // the hub alone holds the listener
    tap(0);
    // Taken after the first tap, when the order that might hold on to the listener already exists.
    const size_t live = RefCounted::getLiveCount();
    hub()->removeListener(gone);
    // The count has to drop within removeListener itself, without waiting for a frame or for the
    // next touch to rebuild the order.
    ASSERT_EQ(RefCounted::getLiveCount(), live - 1) << "a read of it is then a use after free";
    log_.clear();
    tap(1);
    EXPECT_EQ(log_, (Log{"stays began 1"}));
}

// A claimer removed while its finger is down hears nothing more of it, and is freed once the
// finger is over.
TEST_F(TouchTest, AClaimerRemovedWhileItsFingerIsDownGoesWhenTheFingerEnds) {
    TouchOneByOneListener* gone = touchableListener("gone", true, true);
    frames(1);  // the hub alone holds the listener
    // Taken before the finger goes down. To end at one less, both the listener and whatever was
    // created for the touch must be gone by then.
    const size_t live = RefCounted::getLiveCount();
    hub()->dispatchTouchBegan(0, Vec2(5, 5));
    // The claim made by the began does not keep the listener in play: the moved and ended that
    // follow are not delivered to it.
    hub()->removeListener(gone);
    hub()->dispatchTouchMoved(0, Vec2(6, 6));
    hub()->dispatchTouchEnded(0, Vec2(6, 6));
    EXPECT_EQ(log_, (Log{"gone began 0"}));
    EXPECT_EQ(RefCounted::getLiveCount(), live - 1);
}

// The claim belongs to the registration that made it: registered again, the listener hears the
// next finger but nothing more of the one it claimed before.
TEST_F(TouchTest, AListenerRegisteredAgainWhileItsFingerIsDownMissesTheRestOfThatFinger) {
    TouchOneByOneListener* again = touchableListener("again", true, true);
    hub()->dispatchTouchBegan(0, Vec2(5, 5));
    // Holds the listener across the gap between the two registrations, when the hub might be
    // letting go of its reference.
    again->retain();
    hub()->removeListener(again);
    // The listener still knows its node after being removed, and the new registration relies on
    // that.
    hub()->addListenerWithSceneGraphPriority(again, again->getNode());
    again->release();
    hub()->dispatchTouchMoved(0, Vec2(6, 6));
    hub()->dispatchTouchEnded(0, Vec2(6, 6));
    tap(1);
    // Finger 0 leaves its began and nothing else, while finger 1, begun after the new
    // registration, is delivered in full.
    EXPECT_EQ(log_, (Log{"again began 0", "again began 1", "again ended 1"}));
    EXPECT_EQ(hub()->getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, ANodeMayRemoveItselfFromItsOwnTouchCallback) {
    Node* node = Node::create();
    scene_->addChild(node);
    frames(1);  // the scene alone holds it
    auto* l = TouchOneByOneListener::create();
    // The claim is needed for the ended callback to arrive at all.
    l->onTouchBegan = [node](Touch*, Event*) { return true; };
    l->onTouchEnded = [node, this](Touch*, Event*) {
        node->removeFromParent();
        // The scene was the node's last lasting holder and has just let go, so reading the parent
        // here depends on the node being kept until the callback returns.
        log_.push_back(node->getParent() ? "attached" : "detached");  // still alive here
    };
    hub()->addListenerWithSceneGraphPriority(l, node);
    const size_t before = hub()->getListenerCount();
    tap();
    EXPECT_EQ(log_, (Log{"detached"}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The listener left together with its node, so the hub holds one fewer.
    EXPECT_EQ(hub()->getListenerCount(), before - 1);
}

// Whichever callback removes its own node, the node goes only once that callback returns.
TEST_F(TouchTest, ANodeRemovedByItsOwnCallbackGoesOnlyWhenTheCallbackReturns) {
    struct Case {
        const char* what;
        // Builds a listener that calls removeSelf from the callback under test. It receives a
        // reference, but the callback keeps a copy.
        std::function<EventListener*(const std::function<void()>& removeSelf)> listen;
    };
    auto claimingListener = [] {
        auto* l = TouchOneByOneListener::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        return l;
    };
    const std::vector<Case> cases = {
        {"began",
         [&](const std::function<void()>& removeSelf) {
             auto* l = claimingListener();
             // Replaces the plain claiming callback. It still claims after removing the node, so
             // the dispatch carries on with a claimer whose node has just left the tree.
             l->onTouchBegan = [removeSelf](Touch*, Event*) {
                 removeSelf();
                 return true;
             };
             return l;
         }},
        {"moved",
         [&](const std::function<void()>& removeSelf) {
             // Moves reach only a listener that claimed the finger, which is why it starts from
             // the claiming one.
             auto* l = claimingListener();
             l->onTouchMoved = [removeSelf](Touch*, Event*) { removeSelf(); };
             return l;
         }},
        {"all at once",
         [](const std::function<void()>& removeSelf) {
             auto* l = TouchAllAtOnceListener::create();
             l->onTouchesEnded = [removeSelf](const std::vector<Touch*>&, Event*) { removeSelf(); };
             return l;
         }},
        {"custom event",
         [](const std::function<void()>& removeSelf) {
             // Tied to a node like the touch listeners, so a cleanup of that node drops this one
             // too while its event is being delivered.
             return CustomEventListener::create("tapped",
                                                [removeSelf](CustomEvent*) { removeSelf(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        NodeProbe* node = NodeProbe::create("node", &log);
        scene_->addChild(node);
        frames(1);  // the scene alone holds it
        // The two lines bracket the removal. If the node were destroyed during it, "~node" would
        // land between them.
        const std::function<void()> removeSelf = [&] {
            log.push_back("removing");
            node->removeFromParent();
            log.push_back("returning");
        };
        hub()->addListenerWithSceneGraphPriority(c.listen(removeSelf), node);
        // All the phases and the event are sent in each case, though one callback reacts. What is
        // sent after the removal finds no listener left.
        hub()->dispatchTouchBegan(0, Vec2(5, 5));
        hub()->dispatchTouchMoved(0, Vec2(6, 6));
        hub()->dispatchTouchEnded(0, Vec2(6, 6));
        hub()->dispatchCustomEvent("tapped");
        // Gives the index of the first matching line, or the size of the log when there is none.
        const auto at = [&](const char* line) {
            return std::find(log.begin(), log.end(), line) - log.begin();
        };
        // Rules out a node that was never destroyed: its index would equal the size, and the
        // comparison below would then pass for the wrong reason.
        ASSERT_LT(at("~node"), static_cast<long>(log.size()));
        EXPECT_LT(at("returning"), at("~node"));
    }
}

TEST_F(TouchTest, ListenersFollowTheirNodeThroughReparentingAndGoWithCleanup) {
    Node* node = touchable("node", true, true);
    Node* other = Node::create();
    scene_->addChild(other);
    node->retain();
    // Removal without cleanup leaves the listener registered, and it works again once the node
    // runs below its new parent.
    node->removeFromParentAndCleanup(false);
    other->addChild(node);
    node->release();
    tap();
    EXPECT_EQ(log_, (Log{"node began 0", "node ended 0"}));
    other->removeChild(node);  // cleanup drops the listener
    const size_t count = hub()->getListenerCount();
    // This was the sole registration of the test, so the hub ends up empty.
    EXPECT_EQ(count, 0u);
}

TEST_F(TouchTest, CustomEventsGoByNameInRegistrationOrderWithUserData) {
    // Passed as an untyped pointer, so the receiver must know to read an int. A local is enough,
    // as delivery ends before the dispatch returns.
    int payload = 42;
    std::vector<std::string> got;
    hub()->addCustomListener("go", [&](CustomEvent* e) {
        got.push_back("first " + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    hub()->addCustomListener("other", [&](CustomEvent*) { got.push_back("other"); });
    hub()->addCustomListener("go",
                             [&](CustomEvent* e) { got.push_back("second " + e->getEventName()); });
    Node* sleeping = Node::create();  // not running: its listener hears nothing
    hub()->addListenerWithSceneGraphPriority(
        CustomEventListener::create("go", [&](CustomEvent*) { got.push_back("sleeping"); }),
        sleeping);
    hub()->dispatchCustomEvent("go", &payload);
    // Both "go" listeners hear the event in the order they were added. The listener for "other"
    // and the one on the node outside the scene stay silent.
    EXPECT_EQ(got, (std::vector<std::string>{"first 42", "second go"}));
    // Removes by name, so both "go" listeners vanish in one call and the one for "other" is
    // untouched.
    hub()->removeCustomListeners("go");
    got.clear();
    hub()->dispatchCustomEvent("go");
    hub()->dispatchCustomEvent("other");
    EXPECT_EQ(got, (std::vector<std::string>{"other"}));
}

TEST_F(TouchTest, AccelerationReachesLayersOnlyWhileTheAccelerometerIsOn) {
    struct Tilt : Layer {
        // Keeps just the y value, which the test varies between -1 and 1 to tell its dispatches
        // apart.
        void onAcceleration(float, float y, float) override { readings.push_back(y); }
        std::vector<float> readings;
    };
    auto* layer = new Tilt();
    layer->init();
    // Gives up the creator's reference, leaving the scene as the layer's holder once the frame's
    // pool is drained.
    layer->autorelease();
    scene_->addChild(layer);
    Acceleration upright;
    upright.y = -1;
    hub()->dispatchAcceleration(upright);
    // Switching the layer on also switches the device's accelerometer on.
    layer->setAccelerometerEnabled(true);
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    hub()->dispatchAcceleration(upright);
    // The layer's own switch stays on here, but with the device off the reading is not delivered.
    Device::setAccelerometerEnabled(false);
    hub()->dispatchAcceleration(upright);
    Device::setAccelerometerEnabled(true);
    layer->pause();
    hub()->dispatchAcceleration(upright);
    // Of the four dispatches just the second arrives: the layer was off for the first, the device
    // was off for the third and the layer was paused for the fourth.
    EXPECT_EQ(layer->readings, (std::vector<float>{-1.f}));
    layer->setAccelerometerEnabled(false);
    EXPECT_FALSE(layer->isAccelerometerEnabled());

    // A cleanup drops the listener: the layer says so and can be switched on again.
    layer->resume();
    layer->setAccelerometerEnabled(true);
    // Keeps the layer alive while it is off the tree, until the scene holds it again.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(layer->isAccelerometerEnabled());
    scene_->addChild(layer);
    layer->release();
    // Sent while y is still -1. Putting the layer back does not restore its listener, and if it
    // did, a second -1 would appear in the readings.
    hub()->dispatchAcceleration(upright);
    layer->setAccelerometerEnabled(true);
    EXPECT_TRUE(layer->isAccelerometerEnabled());
    // A new value marks the one reading that should arrive after the layer is switched on again.
    upright.y = 1;
    hub()->dispatchAcceleration(upright);
    EXPECT_EQ(layer->readings, (std::vector<float>{-1.f, 1.f}));
}

}  // namespace
