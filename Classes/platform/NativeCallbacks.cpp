#include "platform/NativeCallbacks.h"

#include <functional>
#include <string>

#include "Director.h"
#include "EventHub.h"
#include "InstantActions.h"
#include "IntervalActions.h"
#include "Log.h"
#include "Scene.h"
#include "platform/NativeInterface.h"
#include "platform/WindowSizeRecord.h"

namespace {

const char* const kLogTag = "NativeInterface";
const std::string kVideoCompletedEvent = "Video_Completed";
constexpr float kAnswerDelay = 0.1f;
constexpr float kPermissionDelay = 1.f / 60.f;

using PostStep = std::function<void(lumen::Director*)>;

// The value lives for the dispatch only; listeners read it during the dispatch.
void postWithValue(lumen::Director* director, const std::string& name, bool value) {
    bool userData = value;
    director->getEventHub()->dispatchCustomEvent(name, &userData);
}

// Java calls arrive on Java threads and the scene graph belongs to the game thread, so the
// callback only queues; the game thread then runs the delay as an action of the running scene,
// which drops the post when that scene leaves first. No running scene: the answer is dropped.
void postAfterDelay(float delay, PostStep post) {
    lumen::Director::postToGameThread([delay, post] {
        lumen::Director* director = lumen::Director::getInstance();
        lumen::Scene* scene = director->getRunningScene();
        if (!scene) return;
        scene->runAction(lumen::Sequence::create(
            {lumen::DelayTime::create(delay),
             lumen::CallFunc::create([director, post] { post(director); })}));
    });
}

// Listeners run on the game thread only, so an immediate post waits for the next frame.
void postNextFrame(const std::string& name) {
    lumen::Director::postToGameThread(
        [name] { lumen::Director::getInstance()->getEventHub()->dispatchCustomEvent(name); });
}

}  // namespace

extern "C" {

void dispatchVideoCompleted(bool completed) {
    postAfterDelay(kAnswerDelay, [completed](lumen::Director* director) {
        postWithValue(director, kVideoCompletedEvent, completed);
    });
}

JNIEXPORT void JNICALL Java_jp_brindlemoor_Incentive_IncentiveManager_videoAdCompleted(
    JNIEnv*, jclass, jboolean completed) {
    dispatchVideoCompleted(completed == 1);
}

JNIEXPORT jfloat JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeX(JNIEnv*, jclass) {
    const float width = WindowSizeRecord::width();
    lumen::logTag(kLogTag, "windowSizeX");
    lumen::logTag(kLogTag, "windowSizeX %f", width);
    return width;
}

JNIEXPORT jfloat JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeY(JNIEnv*, jclass) {
    const float height = WindowSizeRecord::height();
    lumen::logTag(kLogTag, "windowSizeY");
    lumen::logTag(kLogTag, "windowSizeY %f", height);
    return height;
}

JNIEXPORT void JNICALL Java_jp_brindlemoor_GameUtils_Rewards_HintHelper_hintNormCompleted(
    JNIEnv*, jclass, jboolean achieved) {
    if (!achieved) {
        lumen::logTag(kLogTag, "ヒントを得るためのノルマをこなしていない");
        return;
    }
    lumen::logTag(kLogTag, "ヒントを得るためのノルマ達成");
    postNextFrame("ShareDeHint");
}

JNIEXPORT void JNICALL Java_jp_brindlemoor_GameUtils_Rewards_TwitterRewardHelper_tweetCompleted(
    JNIEnv*, jclass, jboolean done) {
    if (!done) {
        lumen::logTag(kLogTag, "ツイートのノルマをこなしていない");
        return;
    }
    lumen::logTag(kLogTag, "ツイート完了");
    postAfterDelay(kAnswerDelay, [](lumen::Director* director) {
        director->getEventHub()->dispatchCustomEvent("XXXXX");
    });
}

JNIEXPORT void JNICALL
Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultExternalStorage(
    JNIEnv*, jclass, jboolean granted) {
    const bool value = granted != 0;
    postAfterDelay(kPermissionDelay, [value](lumen::Director* director) {
        postWithValue(director, "PermissionsResultExternalStorage", value);
    });
}

JNIEXPORT void JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultMic(
    JNIEnv*, jclass, jboolean granted) {
    const bool value = granted != 0;
    postAfterDelay(kPermissionDelay, [value](lumen::Director* director) {
        postWithValue(director, "PermissionsResultMic", value);
    });
}

JNIEXPORT void JNICALL Java_jp_brindlemoor_Morrowvane_Morrowvane_pushCloseEvent(JNIEnv*, jclass) {
    postNextFrame("isCloseInsterAdForStage6");
}

}  // extern "C"
