#include "Director.h"

#include <atomic>
#include <mutex>

#include "ActionManager.h"
#include "EventHub.h"
#include "FadeTransition.h"
#include "Log.h"
#include "RefCounted.h"
#include "Scene.h"
#include "Scheduler.h"
#include "SpriteFrameCache.h"
#include "View.h"

namespace lumen {

namespace {
// Other threads reach the director only through postToGameThread, under this lock; creation and
// teardown happen on the game thread under it too.
std::mutex instanceMutex;
std::atomic<Director*> instance{nullptr};
}  // namespace

Director* Director::getInstance() {
    Director* director = instance.load(std::memory_order_acquire);
    if (director) return director;
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance.load(std::memory_order_relaxed))
        instance.store(new Director(), std::memory_order_release);
    return instance.load(std::memory_order_relaxed);
}

Director* Director::getExistingInstance() { return instance.load(std::memory_order_acquire); }

void Director::postToGameThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (Director* director = instance.load(std::memory_order_acquire)) {
        director->scheduler_->runOnGameThread(std::move(function));
    }
}

void Director::reset() {
    if (Director* director = instance.load(std::memory_order_acquire)) {
        director->tearDown();
        std::lock_guard<std::mutex> lock(instanceMutex);
        instance.store(nullptr, std::memory_order_release);
        delete director;
    }
    AutoreleasePool::drain();
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventHub_(new EventHub()) {}

Director::~Director() {
    delete eventHub_;
    delete actionManager_;
    delete scheduler_;
}

// Runs while this is still the instance: dying nodes reach its subsystems.
void Director::tearDown() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (Scene* running = runningScene_) {
        runningScene_ = nullptr;
        endScene(running);
    }
    sceneObserver_ = nullptr;
    // Unrun work (a pending screen capture, say) may hold scenes: they go while their
    // subsystems are still here.
    scheduler_->discardGameThreadQueue();
    AutoreleasePool::drain();
    actionManager_->removeAll();
    scheduler_->removeAll();
    eventHub_->removeAllListeners();
    if (view_) {
        view_->release();
        view_ = nullptr;
    }
    SpriteFrameCache::getInstance()->removeAll();
}

void Director::setView(View* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size::ZERO; }

Size Director::getWinSizeInPixels() const { return getWinSize() * contentScale_; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

// --- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    if (nextScene_) nextScene_->release();  // the latest request wins
    nextScene_ = scene;
}

void Director::setRunningScene(Scene* scene) {
    runningScene_ = scene;
    if (sceneObserver_ && scene) sceneObserver_(scene);
}

void Director::enterScene(Scene* scene) {
    setRunningScene(scene);
    scene->onEnter();
    scene->onEntryFinished();
}

void Director::endScene(Scene* scene) {
    if (scene->isRunning()) {
        scene->onExitStarted();
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}

// The scene itself, or the scene a fade brings in.
bool Director::isInUse(const Scene* scene) {
    const auto* fade = dynamic_cast<const FadeTransition*>(scene);
    const Scene* shown = fade ? fade->getIncomingScene() : scene;
    return scene->isRunning() || scene->getParent() || shown->isRunning() || shown->getParent();
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    // Entering a scene that runs already would leave it exited and cleaned up yet current.
    if (isInUse(next)) {
        logMessage("Director: %s is already running; the scene change is ignored",
                   next->getClassName());
        next->release();
        return;
    }
    Scene* old = runningScene_;
    runningScene_ = nullptr;

    auto* fade = dynamic_cast<FadeTransition*>(next);
    if (!fade) {
        if (old) endScene(old);
        enterScene(next);
        return;
    }
    // A fade replacing a fade: the unfinished one goes at once, with both its scenes.
    if (dynamic_cast<FadeTransition*>(old)) {
        endScene(old);
        old = nullptr;
    }
    // Our reference on the outgoing scene passes to the transition; the transition becomes the
    // running scene without the observer hearing of it.
    fade->outgoing_ = old;
    runningScene_ = fade;
    fade->onEnter();
}

// --- frames -----------------------------------------------------------------------------------

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    resumed_ = true;
}

void Director::drawFrame(float dt) {
    if (!animating_) return;
    if (resumed_) {
        dt = 0.f;
        resumed_ = false;
    }
    deltaTime_ = dt;
    if (nextScene_) setNextScene();
    scheduler_->beginFrame();
    actionManager_->beginFrame();

    scheduler_->drainGameThreadQueue();
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);  // also steps a running fade
    } else if (auto* fade = dynamic_cast<FadeTransition*>(runningScene_)) {
        fade->update(dt);  // the engine's transition, not the game's: it ends as promised
    }

    actionManager_->endFrame();
    scheduler_->endFrame();
    AutoreleasePool::drain();
    ++frames_;
    totalTime_ += dt;
}

void Director::runOnGameThread(std::function<void()> function) {
    scheduler_->runOnGameThread(std::move(function));
}

}  // namespace lumen
