/*
 * Launching builds one scene with contents at known positions, and what the application then
 * receives goes into a single log. The launch helper empties that log first, then starts the
 * application, whose launch hook registers the sprite frames, fills the scene and adds the touch
 * listener before it runs the scene. Touches reach the log through the listener's callbacks,
 * acceleration through the layer, and background and foreground changes through the application.
 */
#pragma once
// A tiny application for testing the host itself: one scene, a layer tagged 1 holding sprites
// of the frame "box", and a fixed-priority listener that writes down every touch.
#include <cstdio>
#include <string>
#include <vector>

#include "Harness.h"

namespace tiny {

// Entry i of touches and entry i of locations describe the same touch event. Calls go into a list
// of their own, so the log does not tell whether a touch came before or after a call.
struct Seen {
    std::vector<std::string> touches;  // "began 10 20", "moved ...", "ended ...", "cancelled ..."
    std::vector<lumen::Vec2> locations;
    std::vector<std::string> calls;  // "background", "foreground", "accel x y z"
    unsigned long frameOfLastTouch = 0;
    // Assigning a fresh value also puts the frame number back to 0 and covers fields added later.
    void clear() { *this = Seen(); }
};
// The static inside an inline function is one object for the whole program, so test sources that
// include this header share the same log.
inline Seen& seen() {
    static Seen log;
    return log;
}

// %g drops trailing zeros, so a touch at (10, 20.5) reads "began 10 20.5". It keeps six
// significant digits; the unrounded point is in locations.
inline void note(const char* phase, lumen::Touch* touch) {
    char line[64];
    snprintf(line, sizeof line, "%s %g %g", phase, touch->getLocation().x, touch->getLocation().y);
    seen().touches.push_back(line);
    seen().locations.push_back(touch->getLocation());
    seen().frameOfLastTouch = lumen::Director::getInstance()->getFrameCount();
}

class TinyLayer : public lumen::Layer {
public:
    static TinyLayer* create() {
        auto* layer = new TinyLayer();
        return lumen::finishCreate(layer, layer->init());
    }
    const char* getClassName() const override { return "TinyLayer"; }
    void onAcceleration(float x, float y, float z) override {
        char line[64];
        snprintf(line, sizeof line, "accel %g %g %g", x, y, z);
        seen().calls.push_back(line);
    }
};

class TinyApp : public lumen::Application {
public:
    bool onLaunched() override {
        auto* cache = lumen::SpriteFrameCache::getInstance();
        // The frames go into the cache before the sprites below look them up by name.
        cache->addSpriteFrame(lumen::SpriteFrame::create("box", "tiny.png", lumen::Size(20, 10)),
                              "box");
        cache->addSpriteFrame(lumen::SpriteFrame::create("dot", "tiny.png", lumen::Size(4, 4)),
                              "dot");
        lumen::Scene* scene = lumen::Scene::create();
        TinyLayer* layer = TinyLayer::create();
        layer->setPosition(10, 20);
        scene->addChild(layer, 0, 1);

        // Scaled box at (100, 200) in the layer: world box x 90..130, y 210..230.
        lumen::Sprite* box = lumen::Sprite::createWithSpriteFrameName("box");
        box->setPosition(100, 200);
        // The layer's offset (10, 20) puts the box's centre at (110, 220) in the world. Doubled,
        // its 20 x 10 frame is 40 x 20, so it reaches 20 to each side and 10 up and down.
        box->setScale(2.f);
        layer->addChild(box, 0, 20);
        // Later in drawing order but hidden: never the front-most shown one.
        lumen::Sprite* hidden = lumen::Sprite::createWithSpriteFrameName("box");
        hidden->setPosition(300, 300);
        hidden->setVisible(false);
        layer->addChild(hidden, 5, 21);
        // Drawn first (below 0) although added last.
        lumen::Sprite* back = lumen::Sprite::createWithSpriteFrameName("dot");
        back->setPosition(50, 50);
        layer->addChild(back, -1, 22);

        auto* listener = lumen::TouchOneByOneListener::create();
        // Answering true claims the touch, which is what lets its later moves and its end reach
        // this listener.
        listener->onTouchBegan = [](lumen::Touch* t, lumen::Event*) {
            note("began", t);
            return true;
        };
        listener->onTouchMoved = [](lumen::Touch* t, lumen::Event*) { note("moved", t); };
        listener->onTouchEnded = [](lumen::Touch* t, lumen::Event*) { note("ended", t); };
        listener->onTouchCancelled = [](lumen::Touch* t, lumen::Event*) { note("cancelled", t); };
        lumen::Director::getInstance()->getEventHub()->addListenerWithFixedPriority(listener, 1);

        layer->setAccelerometerEnabled(true);
        lumen::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void onEnteredBackground() override { seen().calls.push_back("background"); }
    void onEnteringForeground() override { seen().calls.push_back("foreground"); }
};

// The log is cleared before the launch and not after it, so that calls logged during the launch
// itself are kept.
inline void launch(host::Harness& harness) {
    seen().clear();
    harness.launchWith([] { new TinyApp(); });
}

}  // namespace tiny
