#pragma once
#include <functional>
#include <string>

#include "Types.h"

namespace lumen {

class ActionManager;
class EventHub;
class Scene;
class Scheduler;
class View;

// Runs one scene at a time and drives the frame: the game-thread queue, then (unless paused)
// actions, updates and timers, then the release pool. The host calls drawFrame with a fixed
// delta.
class Director {
public:
    static Director* getInstance();
    // The director if there is one, without making one: for code that may run after a reset.
    static Director* getExistingInstance();
    // Tears down every scene, action, schedule, listener, the game-thread queue (unrun) and the
    // view, and empties the sprite-frame cache (tests use it between cases; the host at exit).
    // Other services that live in their own singletons are not touched.
    static void reset();

    View* getView() const { return view_; }
    void setView(View* view);
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float getContentScaleFactor() const { return contentScale_; }
    // Design size in points.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame, before anything of that frame runs, so the
    // new scene's first frame is the next one as after runWithScene; a FadeTransition plays the
    // fade. A scene that is already running (or already in a running fade) is refused with a
    // log line.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    bool isSendCleanupToScene() const { return sendCleanup_; }

    // A plain flag, not a count. While paused no actions, updates or timers run; touches,
    // menus, custom events, the game-thread queue and a running scene fade still work. The
    // first frame after a resume has delta 0.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame of dt seconds; does nothing while the frame loop is stopped.
    void drawFrame(float dt);
    // Frames drawn and seconds of game time so far.
    unsigned long getFrameCount() const { return frames_; }
    double getTotalTime() const { return totalTime_; }
    // The delta of the frame being drawn.
    float getDeltaTime() const { return deltaTime_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventHub* getEventHub() const { return eventHub_; }
    // Shorthand for the scheduler's thread-safe queue (game thread: the director exists).
    void runOnGameThread(std::function<void()> function);
    // From any thread: queues the function for the game thread, or drops it when no director
    // exists (before the launch, or while a test tears the engine down).
    static void postToGameThread(std::function<void()> function);

    // Called whenever a scene becomes the running one (the host's trace).
    void setSceneObserver(std::function<void(Scene*)> observer) { sceneObserver_ = observer; }

private:
    friend class FadeTransition;
    Director();
    ~Director();
    void tearDown();
    void setNextScene();
    void setRunningScene(Scene* scene);
    void enterScene(Scene* scene);
    static void endScene(Scene* scene);
    static bool isInUse(const Scene* scene);

    View* view_ = nullptr;
    bool displayStats_ = true;
    double animationInterval_ = 1.0 / 60.0;
    float contentScale_ = 1.f;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanup_ = true;
    bool paused_ = false;
    bool resumed_ = false;
    bool animating_ = true;
    unsigned long frames_ = 0;
    double totalTime_ = 0.0;
    float deltaTime_ = 0.f;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventHub* eventHub_;
    std::function<void(Scene*)> sceneObserver_;
};

}  // namespace lumen
