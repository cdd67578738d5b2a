// The share chain's capture keeps its owner alive only for as long as the capture may answer.
#include <gtest/gtest.h>

#include "Harness.h"
#include "Lumen.h"
#include "play/ShareChain.h"

namespace {

// Says when it goes.
class Watched : public lumen::Node {
public:
    static Watched* create(bool* gone) {
        auto* node = new Watched();
        node->gone_ = gone;
        return lumen::finishCreate(node, node->init());
    }

protected:
    ~Watched() override { *gone_ = true; }

private:
    bool* gone_ = nullptr;
};

TEST(ShareChainCapture, AnOwnerOutlivesTheSceneUntilTheAnswerAndNoLongerThanTheEngine) {
    host::Harness harness;
    harness.createView();
    lumen::Director::getInstance()->runWithScene(lumen::Scene::create());
    bool gone = false;
    int answers = 0;
    ShareChain::capture(Watched::create(&gone), [&](bool, const std::string&) { ++answers; });
    harness.step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(gone) << "released once the capture answered";

    // The engine torn down before the capture's frame: no answer, and the owner goes.
    gone = false;
    ShareChain::capture(Watched::create(&gone), [&](bool, const std::string&) { ++answers; });
    lumen::Director::reset();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(gone);
}

}  // namespace
