#pragma once
#include "Scene.h"

namespace lumen {

// Replaces the running scene through a colour: the outgoing scene fades to the colour over the
// first half, the incoming one appears from it over the second. At its start the incoming scene
// enters (and the outgoing one's exit-started hook runs); at its end the outgoing scene exits,
// is cleaned up and released, and then the incoming scene's entry-finished hook runs. Both
// scenes' actions keep running meanwhile; no touch is delivered.
class FadeTransition : public Scene {
public:
    static FadeTransition* create(float duration, Scene* incoming,
                                  const Color3B& color = Color3B::BLACK);
    const char* getClassName() const override { return "FadeTransition"; }
    Scene* getIncomingScene() const { return incoming_; }
    Scene* getOutgoingScene() const { return outgoing_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    // Only the incoming scene's hook: the outgoing one had its own at the start.
    void onExitStarted() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Painter& painter, const Transform& world, uint8_t opacity) const override;

protected:
    FadeTransition() = default;
    ~FadeTransition() override;

private:
    friend class Director;
    void finish();
    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    float duration_ = 0.f;
    double elapsed_ = 0.0;
    Color3B color_;
    bool finished_ = false;
    int incomingZ_ = 0;  // restored when the incoming scene leaves the transition
};

}  // namespace lumen
