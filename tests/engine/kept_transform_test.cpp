// Nodes keep their transforms between changes: every change of geometry or parentage, the
// node's own or an ancestor's, must show at once, to the bit, in conversions, boxes and touches.
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace lumen;
using namespace enginetest;

namespace {

class KeptTransformTest : public EngineTest {};

// A grandparent, a parent and a child, each turned, scaled and anchored, plus a second parent
// under the grandparent to move things to.
struct Chain {
    Node* grand;
    Node* parent;
    Node* other;
    Node* child;
    // Levels 0, 1 and 2 run down one line of descent; `other` is outside it and is not reached
    // from here.
    Node* at(int level) const { return level == 0 ? grand : level == 1 ? parent : child; }
};

// The nodes come from create() and are held by the autorelease pool, which drains at the end of a
// frame. As long as the caller draws no frame, the pointers stay valid, even for a node taken out
// of its parent.
Chain makeChain() {
    Chain c{Node::create(), Node::create(), Node::create(), Node::create()};
    c.grand->setPosition(30, 40);
    c.grand->setScale(1.5f);
    c.grand->setRotation(10);
    c.parent->setContentSize(Size(40, 20));
    c.parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    c.parent->setPosition(5, 7);
    c.parent->setRotation(-30);
    c.other->setPosition(-12, 9);
    c.other->setRotation(71);
    c.child->setContentSize(Size(10, 6));
    c.child->setAnchorPoint(Vec2(0.25f, 0.75f));
    c.child->setPosition(3, 4);
    // Uneven scale under two turned ancestors makes the terms a to d of the world transform all
    // differ, so a swapped or stale one shows.
    c.child->setScale(2, 0.5f);
    c.grand->addChild(c.parent);
    c.grand->addChild(c.other);
    c.parent->addChild(c.child);
    return c;
}

// Asks every node for everything it keeps, so that a stale value would be found.
void useAll(const Chain& c) {
    // The answers are thrown away; asking is the point. The calls need the world transform, its
    // inverse and the node's own transform, so each is worked out before the change.
    for (const Node* n : {c.grand, c.parent, c.other, c.child}) {
        n->convertToNodeSpace(Vec2(1, 2));
        n->convertToWorldSpace(Vec2(1, 2));
        n->getBoundingBox();
    }
}

void expectSame(const Transform& kept, const Transform& fresh, const std::string& what) {
    // Exact comparison, not EXPECT_NEAR: both sides must come from the same arithmetic in the same
    // order. A NaN on either side fails, since it equals nothing.
    EXPECT_EQ(kept.a, fresh.a) << what;
    EXPECT_EQ(kept.b, fresh.b) << what;
    EXPECT_EQ(kept.c, fresh.c) << what;
    EXPECT_EQ(kept.d, fresh.d) << what;
    EXPECT_EQ(kept.tx, fresh.tx) << what;
    EXPECT_EQ(kept.ty, fresh.ty) << what;
}

// `kept` has answered before the change; `fresh` was built with the change and never asked.
void expectSameNode(const Node* kept, const Node* fresh, const std::string& what) {
    expectSame(kept->getNodeToParentTransform(), fresh->getNodeToParentTransform(),
               what + ": to parent");
    expectSame(kept->getNodeToWorldTransform(), fresh->getNodeToWorldTransform(),
               what + ": to world");
    expectSame(kept->getWorldToNodeTransform(), fresh->getWorldToNodeTransform(),
               what + ": from world");
    EXPECT_EQ(kept->getBoundingBox(), fresh->getBoundingBox()) << what << ": box";
    EXPECT_EQ(kept->convertToNodeSpace(Vec2(17, -3)), fresh->convertToNodeSpace(Vec2(17, -3)))
        << what << ": to node space";
    // The AR variant counts from the anchor, so it also depends on the content size and the anchor
    // point.
    EXPECT_EQ(kept->convertToWorldSpaceAR(Vec2(2, 5)), fresh->convertToWorldSpaceAR(Vec2(2, 5)))
        << what << ": to world space";
}

void expectSameChain(const Chain& kept, const Chain& fresh, const std::string& what) {
    expectSameNode(kept.grand, fresh.grand, what + ", grandparent");
    expectSameNode(kept.parent, fresh.parent, what + ", parent");
    expectSameNode(kept.other, fresh.other, what + ", other parent");
    expectSameNode(kept.child, fresh.child, what + ", child");
}

TEST_F(KeptTransformTest, EveryChangeOfGeometryShowsInTheNodeAndEveryDescendant) {
    struct Change {
        const char* name;
        std::function<void(Node*)> apply;
    };
    // Each setter has its own row, since a stale transform after any one of them would be a
    // separate mistake. The content size matters too, because the anchor is a fraction of it: on
    // the parent, anchored at 0.5, going from (40, 20) to (33, 7) moves the anchor from (20, 10)
    // to (16.5, 3.5).
    const std::vector<Change> changes = {
        {"position", [](Node* n) { n->setPosition(-8, 13); }},
        {"position x", [](Node* n) { n->setPositionX(21); }},
        {"position y", [](Node* n) { n->setPositionY(-6); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(1, 0.3f)); }},
        {"anchor ignored", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
        {"content size", [](Node* n) { n->setContentSize(Size(33, 7)); }},
        {"scale", [](Node* n) { n->setScale(0.7f); }},
        {"scale x", [](Node* n) { n->setScaleX(3); }},
        {"scale y", [](Node* n) { n->setScaleY(-1); }},
        {"scale x and y", [](Node* n) { n->setScale(1.25f, 0.4f); }},
        {"rotation", [](Node* n) { n->setRotation(123.4f); }},
        {"rotation back to none", [](Node* n) { n->setRotation(0); }},
    };
    const char* levels[] = {"grandparent", "parent", "child"};
    for (const Change& change : changes) {
        // Twelve changes at three levels make 36 pairs of new chains, so no change adds to an
        // earlier one. Some leave a level as it was, such as rotation 0 on the child, and the pair
        // must still agree.
        for (int level = 0; level < 3; ++level) {
            // The fresh chain first: building it must not be what refreshes the kept one.
            const Chain fresh = makeChain();
            change.apply(fresh.at(level));
            const Chain kept = makeChain();
            // Has to come before the change: a chain that was not asked yet has no old answer to
            // give, and the test would pass even if a setter refreshed nothing.
            useAll(kept);
            change.apply(kept.at(level));
            expectSameChain(kept, fresh, std::string(change.name) + " of the " + levels[level]);
        }
    }
}

TEST_F(KeptTransformTest, EveryChangeOfParentageShowsInTheNodeAndEveryDescendant) {
    struct Move {
        const char* name;
        std::function<void(const Chain&)> apply;
    };
    // Removals pass false to skip the clean-up. Moving the parent leaves the child's own parent
    // link alone, yet the child's world transform must change with it.
    const std::vector<Move> moves = {
        {"child to the other parent",
         [](const Chain& c) {
             c.child->removeFromParentAndCleanup(false);
             c.other->addChild(c.child);
         }},
        {"parent under the other parent",
         [](const Chain& c) {
             c.parent->removeFromParentAndCleanup(false);
             // The line is now grandparent, other parent, parent, child, so the child's world
             // transform gains a factor.
             c.other->addChild(c.parent);
         }},
        {"parent taken out of the grandparent",
         [](const Chain& c) { c.parent->removeFromParentAndCleanup(false); }},
        {"child taken out of the parent",
         [](const Chain& c) { c.child->removeFromParentAndCleanup(false); }},
        {"grandparent's children all taken out",
         [](const Chain& c) { c.grand->removeAllChildrenWithCleanup(false); }},
    };
    for (const Move& move : moves) {
        const Chain fresh = makeChain();
        move.apply(fresh);
        const Chain kept = makeChain();
        useAll(kept);
        move.apply(kept);
        expectSameChain(kept, fresh, move.name);
    }
}

TEST_F(KeptTransformTest, ANodeLeftByADestroyedParentAnswersFromItsOwnPlace) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    // Held by the test so that the frame below does not destroy the parent, whose one other
    // reference is the pool's. The release() after the frame is then the last.
    parent->retain();
    Node* child = Node::create();
    child->setPosition(5, 6);
    child->retain();
    parent->addChild(child);
    // Makes the child work out a world transform through the parent, 100 + 5 and 200 + 6, which
    // must not outlive that parent.
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), Vec2(105, 206));
    frames();  // the pool lets go of both
    parent->release();
    // Asserted, not expected: with a pointer left to the destroyed parent, the next conversion
    // would read freed memory.
    ASSERT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), Vec2(5, 6));
    child->release();
}

// Each point is tapped before the action and half-way through it (after 30 of 60 frames).
TEST_F(KeptTransformTest, HitTestsFollowActionsMidWay) {
    struct Row {
        const char* name;
        Size size;
        bool onHolder;  // the action runs on the node's parent
        // A maker, not an action, so each row gets a new one at the moment it runs it.
        std::function<Action*()> action;
        Vec2 tap;
        bool hitBefore;
        bool hitMidWay;
    };
    auto moveRight = [] { return MoveBy::create(1, Vec2(100, 0)); };
    auto grow = [] { return ScaleTo::create(1, 4); };
    auto shrink = [] { return ScaleTo::create(1, 0); };
    auto turn = [] { return RotateBy::create(1, 90); };
    auto moveUp = [] { return MoveBy::create(1, Vec2(0, 100)); };
    const Size square(20, 20), bar(100, 10);
    // Worked from a centre at (50, 50) and an action about half done: the square spans 40 to 60
    // before; grown to 2.5 it spans 25 to 75 and takes in 70, shrunk to 0.5 it spans 45 to 55 and
    // loses 58. The bar turned by 45 degrees runs through the point (30, -30) from its centre,
    // which is the tap at (80, 20).
    const std::vector<Row> rows = {
        {"moving, old place", square, false, moveRight, Vec2(50, 50), true, false},
        {"moving, new place", square, false, moveRight, Vec2(100, 50), false, true},
        {"growing", square, false, grow, Vec2(70, 50), false, true},
        {"shrinking", square, false, shrink, Vec2(58, 50), true, false},
        {"turning a bar, its old end", bar, false, turn, Vec2(90, 50), true, false},
        {"turning a bar, across", bar, false, turn, Vec2(80, 20), false, true},
        {"its parent moving, old place", square, true, moveUp, Vec2(50, 50), true, false},
        {"its parent moving, new place", square, true, moveUp, Vec2(50, 100), false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene* scene = runScene();
        Node* holder = Node::create();
        scene->addChild(holder);
        Node* node = Node::create();
        node->setContentSize(row.size);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(50, 50);
        holder->addChild(node);
        int hits = 0;
        auto* listener = TouchOneByOneListener::create();
        listener->onTouchBegan = [node, &hits](Touch* touch, Event*) {
            const Vec2 p = node->convertToNodeSpace(touch->getLocation());
            const Size s = node->getContentSize();
            const bool hit = Rect(0, 0, s.width, s.height).containsPoint(p);
            hits += hit ? 1 : 0;
            return hit;
        };
        hub()->addListenerWithSceneGraphPriority(listener, node);
        auto claims = [&hits](const Vec2& at) {
            const int before = hits;
            hub()->dispatchTouchBegan(0, at);
            // Lifts the finger again, so that the next tap with id 0 starts as a new touch.
            hub()->dispatchTouchEnded(0, at);
            return hits > before;
        };
        frames();
        EXPECT_EQ(claims(row.tap), row.hitBefore);
        (row.onHolder ? holder : node)->runAction(row.action());
        frames(30);
        EXPECT_EQ(claims(row.tap), row.hitMidWay);
    }
}

}  // namespace
