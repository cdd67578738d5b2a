#pragma once
// Runs the real game headless for tests and the host program: one application object created
// as the Android start hook would, frames stepped at 1/60 s, touches at design points.
#include <functional>
#include <string>
#include <vector>

#include "Lumen.h"

namespace host {

struct HarnessOptions {
    // The view's frame in pixels (the Android glue creates the view before the launch).
    float frameWidth = 640.f;
    float frameHeight = 1136.f;
    // Folder of the stored settings; empty: a fresh temporary folder, removed at the end.
    std::string dataDir;
    // Asset root; empty: the build's generated assets.
    std::string assetRoot;
    // Start a JVM with the Java stand-ins (the bridge's tests); off: every Java lookup fails.
    bool startJvm = false;
    std::vector<std::string> jvmOptions;
    // Seed of the random source (0: leave the C library's).
    uint32_t randomSeed = 1;
    // Engine and game log lines on standard error; off, only the MORROWVANE_LOG=1 switch
    // turns them on (tests run quiet).
    bool logs = false;
};

class Harness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit Harness(const HarnessOptions& options = HarnessOptions());
    // Tears the engine down and resets the game's singletons, so the next Harness starts clean.
    ~Harness();

    // Creates the application object and runs its launch; the first scene then runs.
    void launch();
    // Launch without a view already set (the "Game" view is created by the launch).
    void launchWithoutView();
    // As launch, with another factory of the application object (tests of the host itself).
    void launchWith(const std::function<void()>& createApplication, bool withView = true);
    // Creates a view of the frame size and sets it on the director.
    void createView();

    void step(int frames = 1);
    // Whole frames of 1/60 s covering the time (rounded to the nearest frame).
    void advance(float seconds);
    // Steps until the predicate holds or the time runs out; returns whether it held.
    bool runUntil(const std::function<bool()>& predicate, float maxSeconds);
    double now() const;

    // Fingers 0 and 1 are kept track of (a script plays with those two).
    static constexpr int kFingers = 2;

    // Touches at design points (y up).
    void press(const lumen::Vec2& point, int id = 0);
    void move(const lumen::Vec2& point, int id = 0);
    void release(const lumen::Vec2& point, int id = 0);
    void cancel(const lumen::Vec2& point, int id = 0);
    // Press and release at one point, one frame apart.
    void tap(const lumen::Vec2& point, int id = 0);
    // Press at from, move along a straight line over the time (one move per frame), release
    // at to.
    void drag(const lumen::Vec2& from, const lumen::Vec2& to, float seconds, int id = 0);
    // Press, the finger still for the time, release at the same point.
    void hold(const lumen::Vec2& point, float seconds, int id = 0);
    // Where finger 0 or 1 is while it is down.
    bool isFingerDown(int id = 0) const;
    lumen::Vec2 fingerLocation(int id = 0) const;
    // Taps the centre of the node's world bounding box; false for a null node.
    bool tapNode(const lumen::Node* node);
    // World bounding box of a node (its content rectangle through all its ancestors).
    static lumen::Rect worldBox(const lumen::Node* node);
    static lumen::Vec2 worldCentre(const lumen::Node* node);

    lumen::Scene* scene() const;
    // The screen a player sees: the class its scene is built around (a plain scene is named
    // after its first child, as the result screen's layer).
    static std::string screenName(const lumen::Scene* scene);
    // Follows tags from the running scene: {1, 20} is the child tagged 20 of its child tagged 1.
    lumen::Node* findByTagPath(const std::vector<int>& tags) const;
    // Front-most (last in drawing order) visible node that shows the frame; null when none.
    // Frame names match with or without ".png".
    lumen::Sprite* findByFrame(const std::string& frameName) const;
    // Every sprite showing the frame, in view or not, in drawing order.
    std::vector<lumen::Sprite*> findAllByFrame(const std::string& frameName) const;
    // Every node of a class name (getClassName), in drawing order.
    std::vector<lumen::Node*> findByClassName(const std::string& className) const;
    template <class T>
    T* find() const {
        T* found = nullptr;
        visitAll([&](lumen::Node* n) {
            if (!found) found = dynamic_cast<T*>(n);
        });
        return found;
    }
    // Every node of the running scene with the scene itself, in drawing order (children below 0
    // before their parent).
    void visitAll(const std::function<void(lumen::Node*)>& visitor) const;
    // Visible through all its ancestors (the flags alone; see isShown for what a player sees).
    static bool isVisibleUpTheTree(const lumen::Node* node);
    // The view in design points: the whole frame a finger can touch and a picture shows.
    static lumen::Rect viewBox();
    static bool isInView(const lumen::Vec2& point);
    // What a player sees: visible up the tree, drawn with an opacity above 0 and some of its box
    // inside the view. Every script command and check that picks a node goes by this.
    static bool isShown(const lumen::Node* node);
    // The part of the node's world box inside the view (zero size when none).
    static lumen::Rect shownBox(const lumen::Node* node);
    // Front-most shown sprite showing the frame, named with or without ".png"; null when none.
    lumen::Sprite* findShownByFrame(const std::string& frameName) const;
    // Every shown sprite and label, front-most first as touches meet them.
    std::vector<lumen::Node*> shownSpritesAndLabels() const;

    void accelerometer(float x, float y, float z);
    void background();
    void foreground();

    lumen::AudioEngine& audio() const;
    lumen::UserSettings& settings() const;
    const std::vector<lumen::MessageBoxRecord>& messages() const;
    const std::string& dataDir() const { return dataDir_; }

private:
    void prepare();
    // Of the frame's sprites that count, the front-most as touches see it.
    lumen::Sprite* frontMost(const std::string& frameName,
                             bool (*counts)(const lumen::Node*)) const;
    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool launched_ = false;
    struct Finger {
        bool down = false;
        lumen::Vec2 location;
    };
    Finger fingers_[kFingers];
};

// Where the build put the generated stand-in assets.
std::string defaultAssetRoot();

}  // namespace host
