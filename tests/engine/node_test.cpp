// Scene-graph nodes: ownership, child order, tags, transforms, life cycle and drawing order.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine_fixture.h"

using namespace lumen;
using namespace enginetest;

namespace {

class NodeTest : public EngineTest {};

std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByLocalOrderThenOrderOfAddingAndTagsFindTheFirst) {
    Node* parent = Node::create();
    Node* untagged = Node::create();
    EXPECT_EQ(untagged->getTag(), Node::kDefaultTag);
    EXPECT_EQ(untagged->getAnchorPoint(), Vec2::ZERO);

    // The arguments are child, z order and tag. Sorted by z: -1 (tag 2), 0 (tag 4, then the
    // untagged one), 2 (tag 1, then 3); equal z keeps the order of adding.
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(untagged);  // keeps its z 0 and tag -1, after tag 4
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, -1, 1, 3}));
    EXPECT_EQ(untagged->getLocalZOrder(), 0);

    Node* secondSeven = Node::create();
    // Two children share tag 7, at z 5 and z 9, and the lookup returns the first in child order.
    // Moving that one to z 10 puts it last, so the same lookup then finds the other.
    parent->addChild(Node::create(), 5, 7);
    parent->addChild(secondSeven, 9, 7);
    EXPECT_NE(parent->getChildByTag(7), secondSeven);
    parent->reorderChild(parent->getChildByTag(7), 10);  // now behind secondSeven in order
    EXPECT_EQ(parent->getChildByTag(7), secondSeven);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    parent->removeChildByTag(2);
    EXPECT_EQ(tagsOf(parent).front(), 4);
}

TEST_F(NodeTest, ParentOwnsChildrenAndThePoolDrainsAtTheEndOfEachFrame) {
    Node* parent = Node::create();
    parent->retain();
    NodeProbe* child = NodeProbe::create("child", &log);
    EXPECT_TRUE(AutoreleasePool::contains(child));
    parent->addChild(child);
    // One reference is the pool's, one the parent's; the end of the frame drops the pool's, which
    // leaves 1.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    frames(1);
    EXPECT_FALSE(AutoreleasePool::contains(child));
    EXPECT_EQ(child->getReferenceCount(), 1u);

    Node* loose = NodeProbe::create("loose", &log);
    (void)loose;
    frames(1);
    EXPECT_EQ(log, (Log{"~loose"}));

    parent->removeChild(child);
    // Removing drops the last reference, so the child is destroyed inside the call, without
    // waiting for a frame. Just the last line is checked, as other hooks may log before it.
    EXPECT_EQ(log.back(), "~child");
    parent->release();
}

struct BoxCase {
    const char* what;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Rect box;
};

TEST_F(NodeTest, BoundingBoxIsTheContentRectangleThroughTheLocalTransform) {
    // Traced by hand: the centred anchor puts the corner at 100 - 0.5 * 30 = 85 and 100 - 0.5 * 40
    // = 80. Scaling by 2 and 0.5 about it gives 60 x 20 from (100 - 30, 100 - 10). A clockwise
    // quarter turn sends (x, y) to (y, -x), so the 20 x 10 box then covers x 0 to 10 and y -20 to
    // 0.
    const BoxCase cases[] = {
        {"plain", {10, 20}, {0, 0}, {30, 40}, 1, 1, 0, false, {10, 20, 30, 40}},
        {"centred anchor", {100, 100}, {0.5f, 0.5f}, {30, 40}, 1, 1, 0, false, {85, 80, 30, 40}},
        {"scaled about the anchor",
         {100, 100},
         {0.5f, 0.5f},
         {30, 40},
         2,
         0.5f,
         0,
         false,
         {70, 90, 60, 20}},
        {"clockwise quarter turn", {0, 0}, {0, 0}, {20, 10}, 1, 1, 90, false, {0, -20, 10, 20}},
        {"half turn about the middle",
         {50, 50},
         {0.5f, 0.5f},
         {20, 10},
         1,
         1,
         180,
         false,
         {40, 45, 20, 10}},
        {"anchor ignored", {10, 20}, {0.5f, 0.5f}, {30, 40}, 1, 1, 0, true, {10, 20, 30, 40}},
        // Scaled first (40 x 10), then turned: turned first it would be 20 wide, 20 high.
        {"scaled then turned", {0, 0}, {0, 0}, {20, 10}, 2, 1, 90, false, {0, -40, 10, 40}},
    };
    for (const BoxCase& c : cases) {
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-4) << c.what;
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-4) << c.what;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-4) << c.what;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-4) << c.what;
    }
}

TEST_F(NodeTest, RotationIsClockwise) {
    Node* node = Node::create();
    node->setRotation(30);
    const Vec2 p = node->getNodeToParentTransform().apply(Vec2(10, 0));
    // 0.5235988 is 30 degrees in radians: (10, 0) goes to about (8.66, -5).
    EXPECT_NEAR(p.x, 10 * std::cos(0.5235988f), 1e-4);
    EXPECT_LT(p.y, 0.f);  // (1, 0) turns down on a y-up screen
}

TEST_F(NodeTest, ARectangleHoldsItsEdgesAndCorners) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // All four sides are inclusive, so a point on an edge shared by two rectangles is inside both.
    // The misses lie 0.01 beyond each side in turn.
    const Case cases[] = {
        {{10, 20}, true},      {{40, 60}, true},      {{10, 60}, true},     {{40, 20}, true},
        {{25, 20}, true},      {{10, 40}, true},      {{9.99f, 40}, false}, {{40.01f, 40}, false},
        {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(NodeTest, QuarterTurnsAreExactAndAnAngleThatIsNotFiniteGivesNoNumber) {
    const Transform quarter = Transform::rotation(-270.f);  // three quarters back: one forward
    // Exact equality: the cosine of a quarter turn taken in floats is a tiny number, not 0, and
    // would leave a trace in x.
    EXPECT_EQ(quarter.apply(Vec2(10, 0)), Vec2(0, -10));
    EXPECT_EQ(Transform::rotation(7200.f).apply(Vec2(3, 4)), Vec2(3, 4));
    for (float angle : {INFINITY, -INFINITY, NAN}) {
        const Transform t = Transform::rotation(angle);
        // isnan is needed, as a NaN compares unequal even to itself. The four turning terms are
        // checked, not tx and ty.
        EXPECT_TRUE(std::isnan(t.a) && std::isnan(t.b) && std::isnan(t.c) && std::isnan(t.d))
            << angle;
    }
}

TEST_F(NodeTest, SpaceConversionsGoThroughEveryAncestor) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(10, 20));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 10);
    outer->addChild(inner);

    // inner's bottom-left corner: 100 + 2 * (10 - 5), 50 + 2 * (10 - 10)
    EXPECT_EQ(inner->convertToWorldSpace(Vec2::ZERO), Vec2(110, 50));
    // Back the same way: (112 - 100) / 2 = 6 and (54 - 50) / 2 = 2 in outer's space, less inner's
    // corner at (5, 0), gives (1, 2).
    EXPECT_EQ(inner->convertToNodeSpace(Vec2(112, 54)), Vec2(1, 2));
    // The AR variants count from the anchor, which sits at inner's position: 100 + 2 * 10, 50 + 2
    // * 10.
    EXPECT_EQ(inner->convertToWorldSpaceAR(Vec2::ZERO), Vec2(120, 70));
    EXPECT_EQ(inner->convertToNodeSpaceAR(Vec2(120, 70)), Vec2::ZERO);
}

TEST_F(NodeTest, ScenesAndLayersFillTheWindowFromTheirCorner) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    for (Node* n : {static_cast<Node*>(scene), static_cast<Node*>(layer)}) {
        EXPECT_EQ(n->getContentSize(), Size(320, 568));
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        n->setPosition(5, 6);
        // With the anchor ignored, the position is the bottom-left corner itself.
        EXPECT_EQ(n->getBoundingBox().origin, Vec2(5, 6));
    }
}

TEST_F(NodeTest, HooksRunParentFirstAndChildrenAddedToARunningParentEnterAtOnce) {
    SceneProbe* scene = SceneProbe::create("scene", &log);
    NodeProbe* a = NodeProbe::create("a", &log);
    a->addChild(NodeProbe::create("a1", &log));
    scene->addChild(a);
    EXPECT_TRUE(log.empty());
    director()->runWithScene(scene);
    // The first hook goes through the whole tree before the second one starts, so a node that is
    // told it has entered can count on its descendants having entered too.
    EXPECT_EQ(log, (Log{"scene enter", "a enter", "a1 enter", "scene entered", "a entered",
                        "a1 entered"}));
    EXPECT_TRUE(a->isRunning());
    frames(1);  // only the tree holds the nodes now

    log.clear();
    scene->addChild(NodeProbe::create("b", &log));
    EXPECT_EQ(log, (Log{"b enter", "b entered"}));

    log.clear();
    // Keeps `a` alive over the removal, which takes away the tree's reference, the last one after
    // the frame above.
    a->retain();
    scene->removeChild(a, false);
    EXPECT_EQ(log, (Log{"a exit-started", "a1 exit-started", "a exit", "a1 exit"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);

    log.clear();
    scene->addChild(a);
    // Gives up the test's reference, so the removal below ends in destruction. `~a` comes before
    // `~a1`, because a destructor's own body runs before its base lets go of the children.
    a->release();
    a->removeFromParent();  // with cleanup
    EXPECT_EQ(
        log, (Log{"a enter", "a1 enter", "a entered", "a1 entered", "a exit-started",
                  "a1 exit-started", "a exit", "a1 exit", "a cleanup", "a1 cleanup", "~a", "~a1"}));
}

TEST_F(NodeTest, AChildAddedBeforeItsParentFinishedEnteringFinishesOnceWithIt) {
    // Built in the scene's own enter hook: entered once, with the scene.
    struct Building : SceneProbe {
        void onEnter() override {
            // The base call comes first and makes the scene running, so the added child enters at
            // once; its second hook must wait for the scene's.
            SceneProbe::onEnter();
            addChild(NodeProbe::create("built", log));
        }
        // Hides the fixture's `log` inside this class. The probe's own log_ stays null, so the
        // scene itself writes nothing and the expected lines are the child's.
        Log* log = nullptr;
    };
    auto* building = new Building();
    building->init();
    building->autorelease();
    building->log = &log;
    director()->runWithScene(building);
    EXPECT_EQ(log, (Log{"built enter", "built entered"}));

    // Added to the incoming scene while a fade runs: entered when the fade ends.
    SceneProbe* incoming = SceneProbe::create("in", &log);
    director()->replaceScene(FadeTransition::create(0.5f, incoming));
    // Two of the fade's 30 frames (0.5 s at 60 a second), so the incoming scene has entered but
    // not finished entering. The 30 frames further on go past the end.
    frames(2);
    log.clear();
    incoming->addChild(NodeProbe::create("late", &log));
    EXPECT_EQ(log, (Log{"late enter"}));
    frames(30);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    // Counted, since finishing once on being added and again with the scene would log the line
    // twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "late entered"), 1);
    EXPECT_EQ(log.back(), "late entered");
}

TEST_F(NodeTest, AHookMayRemoveItsOwnNodeWhileItsParentWalksTheChildren) {
    struct SelfRemover : Node {
        void onEntryFinished() override {
            // The base call passes the hook to `inner` first; the removal then changes the list of
            // children that the parent is going through. The sibling after it must still get its
            // hook.
            Node::onEntryFinished();
            removeFromParent();
        }
    };
    Scene* scene = Scene::create();
    auto* remover = new SelfRemover();
    remover->init();
    remover->autorelease();
    remover->addChild(NodeProbe::create("inner", &log));
    scene->addChild(remover);
    scene->addChild(NodeProbe::create("sibling", &log));
    director()->runWithScene(scene);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(1);
    // `~inner` comes last: the pool holds the remover until the frame ends, so it is not destroyed
    // inside its own hook.
    EXPECT_EQ(log, (Log{"inner enter", "sibling enter", "inner entered", "inner exit-started",
                        "inner exit", "inner cleanup", "sibling entered", "~inner"}));
}

// Records what the nodes draw, in order.
class RecordingPainter : public Painter {
public:
    void fillQuad(const Vec2 corners[4], const Color4B& color) override {
        // Opposite corners are enough for a rectangle that is not turned; for a turned one they
        // would not tell its shape.
        quads.push_back({corners[0], corners[2], color});
    }
    void strokeQuad(const Vec2*, const Color4B&) override {}
    void picture(const Vec2*, const std::string&, uint8_t) override {}
    void text(const Vec2*, const std::string&, float, const Color4B&) override {}
    struct Quad {
        Vec2 from, to;
        Color4B color;
    };
    std::vector<Quad> quads;
};

TEST_F(NodeTest, VisitDrawsVisibleNodesInDrawingOrderWithCascadedOpacity) {
    NodeProbe* root = NodeProbe::create("root", &log);
    root->setPosition(10, 10);
    root->setOpacity(128);
    root->setCascadeOpacityEnabled(true);
    NodeProbe* back = NodeProbe::create("back", &log);
    NodeProbe* front = NodeProbe::create("front", &log);
    NodeProbe* hidden = NodeProbe::create("hidden", &log);
    NodeProbe* grandchild = NodeProbe::create("grandchild", &log);
    front->setPosition(5, 0);
    front->addChild(grandchild);  // front does not cascade: grandchild keeps its 255
    hidden->setVisible(false);
    hidden->addChild(NodeProbe::create("under-hidden", &log));
    root->addChild(front, 1);
    root->addChild(hidden, 0);
    // A negative z is drawn before the parent itself, so `back` comes ahead of the root although
    // it was added last.
    root->addChild(back, -1);
    NodeProbe* lifted = NodeProbe::create("lifted", &log);  // global order beats the tree's
    lifted->setGlobalZOrder(1);
    back->addChild(lifted);

    RecordingPainter painter;
    root->visit(painter);
    // The root cascades its 128 to its direct children; `back` and `front` do not cascade, so what
    // hangs below them shows 255. A hidden node takes its whole subtree out of the drawing.
    EXPECT_EQ(log,
              (Log{"draw back 128 at 10,10", "draw root 128 at 10,10", "draw front 128 at 15,10",
                   "draw grandchild 255 at 15,10", "draw lifted 255 at 10,10"}));
    EXPECT_EQ(front->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, ColorLayerFillsItsRectangleWithColourAndOpacity) {
    Node* root = Node::create();
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(51);  // a fifth
    ColorLayer* layer = ColorLayer::create(Color4B(255, 0, 0, 255), 30, 40);
    layer->setPosition(10, 20);
    root->addChild(layer);
    RecordingPainter painter;
    root->visit(painter);
    ASSERT_EQ(painter.quads.size(), 1u);
    EXPECT_EQ(painter.quads[0].from, Vec2(10, 20));
    EXPECT_EQ(painter.quads[0].to, Vec2(40, 60));
    // The layer's alpha of 255 is scaled by the root's 51 / 255, which leaves 51; red, green and
    // blue stay as they were.
    EXPECT_EQ(painter.quads[0].color, Color4B(255, 0, 0, 51));
    EXPECT_EQ(ColorLayer::create()->getContentSize(), Size(320, 568));
}

TEST_F(NodeTest, ShaderSlotHoldsAReference) {
    Node* node = Node::create();
    ShaderProgram* program = ShaderProgram::create("v", "f");
    const unsigned before = program->getReferenceCount();
    node->setShaderProgram(program);
    EXPECT_EQ(program->getReferenceCount(), before + 1);
    node->setShaderProgram(nullptr);
    EXPECT_EQ(program->getReferenceCount(), before);
}

// Each node's clean-up costs what it owns: 8000 nodes took a third of a second when each one
// searched every action, timer and listener.
TEST_F(NodeTest, ALargeSubtreeLeavesInTimeProportionalToItsSize) {
    Scene* scene = runScene();
    auto family = [&](int size) {
        Node* root = Node::create();
        scene->addChild(root);
        for (int i = 0; i < size; ++i) {
            Node* node = Node::create();
            root->addChild(node);
            node->schedule([](float) {}, 1.f, "tick");
            node->runAction(RepeatForever::create(DelayTime::create(1.f)));
            auto* listener = TouchOneByOneListener::create();
            hub()->addListenerWithSceneGraphPriority(listener, node);
        }
        // Drains the pool, so the timed removal really destroys the nodes; otherwise that cost
        // would fall into a later frame.
        frames(1);
        return root;
    };
    auto millisecondsOf = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    constexpr int kSize = 8000;
    Node* whole = family(kSize);
    // Two ways out are timed: here the root goes with its children, below the children go and the
    // root stays in the scene.
    EXPECT_LT(millisecondsOf([&] { whole->removeFromParent(); }), 100.0);
    Node* parent = family(kSize);
    EXPECT_LT(millisecondsOf([&] { parent->removeAllChildren(); }), 100.0);
    EXPECT_EQ(hub()->getListenerCount(), 0u);
    frames(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ADestroyedNodeTakesItsActionsSchedulesAndListenersWithIt) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    frames(1);  // only the scene holds the node now
    // Without a limit the ticker does not finish by itself, so it can't have left the node before
    // the destruction.
    Ticker* ticker = Ticker::create();
    ticker->retain();
    node->runAction(ticker);
    int fired = 0;
    // An interval of 0 is due on each frame, so even one frame with the timer alive would show in
    // `fired`.
    node->schedule([&](float) { ++fired; }, 0, "tick");
    auto* listener = TouchOneByOneListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    hub()->addListenerWithSceneGraphPriority(listener, node);
    const size_t listenersBefore = hub()->getListenerCount();

    // Hands the node over from the scene to the test: it survives the removal, and release() then
    // drops the last reference.
    node->retain();
    scene->removeChild(node, false);  // no cleanup: everything stays, paused
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->release();  // destroyed now
    EXPECT_EQ(hub()->getListenerCount(), listenersBefore - 1);
    frames(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(ticker->steps, 0);
    EXPECT_EQ(ticker->stops, 0);  // never stopped on a dead target
    // What is left is the test's own reference: the pool's and the one for the running action are
    // both gone.
    EXPECT_EQ(ticker->getReferenceCount(), 1u);
    ticker->release();
}

}  // namespace
