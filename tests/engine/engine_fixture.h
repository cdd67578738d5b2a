/*
 * Gives each test a newly reset director and turns engine callbacks into strings and counts that a
 * test can compare. EngineTest resets the director, sets its view and then moves time by hand
 * through drawFrame, so the test decides how many frames pass. Probes write into a Log owned by
 * the test, which has to stay alive until the closing reset has destroyed the scenes. Ticker
 * counts in step() and leaves update() empty, so its counts do not depend on a duration.
 */
#pragma once
// Small building blocks for engine tests: a director with a 320-point-wide view, nodes that log
// their hooks, and an action that counts its steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Lumen.h"

namespace enginetest {

constexpr float kFrame = 1.f / 60.f;
using Log = std::vector<std::string>;

// Logs "<name> <hook>" for every life-cycle hook and "~<name>" when destroyed.
template <class Base>
class Probe : public Base {
public:
    static Probe* create(const std::string& name, Log* log) {
        auto* probe = new Probe();
        probe->name_ = name;
        probe->log_ = log;
        return lumen::finishCreate(probe, probe->init());
    }
    void onEnter() override {
        // Noted before the base call, which passes the hook on to the children, so a parent's line
        // comes before its children's.
        note("enter");
        Base::onEnter();
    }
    void onEntryFinished() override {
        note("entered");
        Base::onEntryFinished();
    }
    void onExitStarted() override {
        note("exit-started");
        Base::onExitStarted();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    void update(float dt) override {
        deltas.push_back(dt);
        if (onUpdate) onUpdate(dt);
    }
    void draw(lumen::Painter&, const lumen::Transform& world, uint8_t opacity) const override {
        // int() cuts the translation towards zero: a node at 15.7 is logged as 15.
        if (log_)
            log_->push_back("draw " + name_ + " " + std::to_string(opacity) + " at " +
                            std::to_string(int(world.tx)) + "," + std::to_string(int(world.ty)));
    }
    std::vector<float> deltas;
    std::function<void(float)> onUpdate;

protected:
    // Protected, so a probe can't be deleted directly; it goes when its last reference is
    // released.
    ~Probe() override {
        if (log_) log_->push_back("~" + name_);
    }

private:
    void note(const char* hook) {
        if (log_) log_->push_back(name_ + " " + hook);
    }
    std::string name_;
    Log* log_ = nullptr;
};
using NodeProbe = Probe<lumen::Node>;
using SceneProbe = Probe<lumen::Scene>;

// Steps a given number of times (forever with 0), calling back on each step.
class Ticker : public lumen::Action {
public:
    static Ticker* create(int steps = 0, std::function<void(Ticker*)> onStep = nullptr) {
        auto* t = new Ticker();
        t->limit_ = steps;
        t->onStep_ = std::move(onStep);
        return lumen::finishCreate(t, true);
    }
    void step(float dt) override {
        ++steps;
        seconds += dt;
        // Called after both counters have moved, so the callback sees the current step included.
        if (onStep_) onStep_(this);
    }
    void update(float) override {}
    // With a limit of 3 this turns true on the third step; a limit of 0 fails the first test, so
    // the action does not end by itself.
    bool isDone() const override { return limit_ > 0 && steps >= limit_; }
    void stop() override {
        ++stops;
        lumen::Action::stop();
    }
    int steps = 0;
    int stops = 0;
    double seconds = 0;

private:
    Ticker() = default;
    int limit_ = 0;
    std::function<void(Ticker*)> onStep_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumen::setLogEnabled(false);
        lumen::Director::reset();
        lumen::Device::setAccelerometerEnabled(false);
        lumen::View* view = lumen::View::createWithFrameSize("test", lumen::Size(640, 1136));
        // The width rules: 640 / 320 gives a scale of 2, so the window is 320 wide and 1136 / 2 =
        // 568 high, whatever the 480 says.
        view->setDesignResolutionSize(320, 480, lumen::ResolutionPolicy::FIXED_WIDTH);
        director()->setView(view);
    }
    void TearDown() override { lumen::Director::reset(); }

    // Outlives the scenes, which log into it until the teardown.
    Log log;

    static lumen::Director* director() { return lumen::Director::getInstance(); }
    static lumen::EventHub* hub() { return director()->getEventHub(); }
    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) director()->drawFrame(kFrame);
    }
    // A running scene of the window's size.
    lumen::Scene* runScene() {
        lumen::Scene* scene = lumen::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }
};

}  // namespace enginetest
