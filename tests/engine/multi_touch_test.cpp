// All-at-once listeners see the fingers of each event: a move lists every finger that is down.
#include "engine_fixture.h"

using namespace lumen;
using namespace enginetest;

namespace {

class MultiTouchTest : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first: it resets the director and sets the view from which the scene takes
        // its size.
        EngineTest::SetUp();
        scene_ = runScene();
        auto* all = TouchAllAtOnceListener::create();
        auto note = [this](const char* phase) {
            // `phase` is copied into the inner lambda, as the outer one's parameter is gone by the
            // time a touch comes in.
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                std::string line = phase;
                for (const Touch* t : touches) line += " " + std::to_string(t->getId());
                log_.push_back(line);
            };
        };
        all->onTouchesBegan = note("began");
        all->onTouchesMoved = note("moved");
        all->onTouchesEnded = note("ended");
        hub()->addListenerWithFixedPriority(all, 1);
    }
    // A swallowing one-by-one listener on a node of the scene.
    TouchOneByOneListener* swallowingListener() {
        Node* node = Node::create();
        scene_->addChild(node);
        auto* one = TouchOneByOneListener::create();
        one->setSwallowTouches(true);
        hub()->addListenerWithSceneGraphPriority(one, node);
        return one;
    }
    Scene* scene_ = nullptr;
    Log log_;
};

TEST_F(MultiTouchTest, MoveListsEveryFingerDownInTheOrderTheyCameDown) {
    hub()->dispatchTouchBegan(4, Vec2(10, 10));
    hub()->dispatchTouchBegan(2, Vec2(20, 20));
    // Finger 2 moves, yet the line lists 4 first: the list keeps the order of coming down,
    // whichever finger moved. Once 4 is lifted, 2 is listed alone.
    hub()->dispatchTouchMoved(2, Vec2(30, 30));
    hub()->dispatchTouchMoved(4, Vec2(5, 5));
    hub()->dispatchTouchEnded(4, Vec2(5, 5));
    hub()->dispatchTouchMoved(2, Vec2(40, 40));
    EXPECT_EQ(log_, (Log{"began 4", "began 2", "moved 4 2", "moved 4 2", "ended 4", "moved 2"}));
}

TEST_F(MultiTouchTest, SwallowedFingerStaysOutOfTheMoves) {
    TouchOneByOneListener* one = swallowingListener();
    // Claims finger 1 alone. Being swallowed, it gives the all-at-once listener neither a `began
    // 1` nor a `moved 1`, and it is also missing from the list when finger 2 moves, though it is
    // still down.
    one->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };

    hub()->dispatchTouchBegan(1, Vec2(10, 10));
    hub()->dispatchTouchBegan(2, Vec2(20, 20));
    hub()->dispatchTouchMoved(1, Vec2(11, 11));
    hub()->dispatchTouchMoved(2, Vec2(21, 21));
    EXPECT_EQ(log_, (Log{"began 2", "moved 2"}));
}

// Each finger a swallowing listener claimed is its own claim: none replaces another.
TEST_F(MultiTouchTest, ASwallowingListenerThatClaimedTwoFingersHearsEachOfThem) {
    TouchOneByOneListener* one = swallowingListener();
    // Both fingers are claimed, so the expected log has no line from the all-at-once listener.
    one->onTouchBegan = [](Touch*, Event*) { return true; };
    one->onTouchMoved = [this](Touch* t, Event*) {
        log_.push_back("pad moved " + std::to_string(t->getId()));
    };
    one->onTouchEnded = [this](Touch* t, Event*) {
        log_.push_back("pad ended " + std::to_string(t->getId()));
    };

    hub()->dispatchTouchBegan(1, Vec2(10, 10));
    hub()->dispatchTouchBegan(2, Vec2(20, 20));
    hub()->dispatchTouchMoved(1, Vec2(11, 11));
    hub()->dispatchTouchMoved(2, Vec2(21, 21));
    hub()->dispatchTouchEnded(1, Vec2(11, 11));
    // Finger 2 must still be heard after finger 1 has ended: ending one claim leaves the other in
    // place.
    hub()->dispatchTouchMoved(2, Vec2(22, 22));
    hub()->dispatchTouchEnded(2, Vec2(22, 22));
    EXPECT_EQ(log_,
              (Log{"pad moved 1", "pad moved 2", "pad ended 1", "pad moved 2", "pad ended 2"}));
    // Each finger went down and up once, so none may stay counted.
    EXPECT_EQ(hub()->getActiveTouchCount(), 0u);
}

}  // namespace
