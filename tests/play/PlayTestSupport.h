#pragma once
// Drives the real play scene through the host: a launched game, a stage chosen in the run
// state, the scene run directly; traces and the Java stand-ins' call log to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "Lumen.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "play/GameLayer.h"
#include "play/GameScene.h"

namespace playtest {

// The Java stand-ins' test hooks, over plain JNI.
inline bool callJavaBool(const char* cls, const char* method, const char* sig, const std::string& a,
                         const std::string& b) {
    // A method that is not found gives false, the same as a false from Java, so callers assert on
    // the result. The signature has to take two strings and return a boolean: the variadic call
    // below does not check its arguments.
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, cls, method, sig)) return false;
    jstring ja = lumen::JniSupport::newStringUtf8(info.env, a);
    jstring jb = lumen::JniSupport::newStringUtf8(info.env, b);
    const jboolean done = info.env->CallStaticBooleanMethod(info.classID, info.methodID, ja, jb);
    // A pending exception would disturb the JNI calls that follow, so it is cleared before the
    // references are released.
    lumen::JniSupport::clearPendingException(info.env);
    // Native code that does not return to Java keeps its local references until they are deleted,
    // and many tests share one process.
    info.env->DeleteLocalRef(ja);
    info.env->DeleteLocalRef(jb);
    info.env->DeleteLocalRef(info.classID);
    return done == JNI_TRUE;
}

inline bool setDevice(const std::string& key, const std::string& value) {
    return callJavaBool("jp/brindlemoor/HostSupport/Device", "set",
                        "(Ljava/lang/String;Ljava/lang/String;)Z", key, value);
}

inline void resetDevice() {
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, "jp/brindlemoor/HostSupport/Device", "reset",
                                                "()V")) {
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
}

// The calls the stand-ins recorded, one a line.
inline std::string javaCalls() {
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, "jp/brindlemoor/HostSupport/CallLog",
                                                "joined", "()Ljava/lang/String;")) {
        return "";
    }
    auto* text =
        static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    // A null from Java becomes an empty string, as does a failed lookup above. The text is copied
    // before its reference is deleted.
    std::string result = text ? lumen::JniSupport::stringToUtf8(info.env, text) : "";
    if (text) info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
    return result;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class PlayTest : public ::testing::Test {
protected:
    // Static, because it serves as the constructor's default argument, before there is an object.
    static host::HarnessOptions withJava() {
        host::HarnessOptions options;
        options.startJvm = true;
        return options;
    }

    explicit PlayTest(const host::HarnessOptions& options = withJava()) : harness(options) {}

    // The sink is set last, so the lines traced during the launch do not reach the list. An entry
    // is kind, a space and the detail, such as "effect SE_btn.mp3".
    void SetUp() override {
        harness.launch();
        resetDevice();
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            trace.push_back(kind + " " + detail);
        });
    }
    // The sink holds this fixture's address, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { lumen::Trace::setSink(nullptr); }

    // Runs a new play scene of the stage; the first-run help is skipped unless asked for.
    GameScene* enter(int stage, bool firstRun = false) {
        // The scene is created from the game mode alone and takes its stage from the run state, so
        // this must come first.
        StageManager::getInstance()->setCurrStage(stage);
        if (!firstRun) PrivateUserDefault::setValue("is_show_help", false);
        GameScene* scene = GameScene::sceneWithGameMode(GameMode::Normal);
        // An EXPECT, because ASSERT can only be used in functions that return void.
        EXPECT_NE(scene, nullptr);
        lumen::Director::getInstance()->replaceScene(scene);
        // A replaced scene takes over with the next frame, so one step is needed before the scene
        // can be used.
        harness.step(1);
        EXPECT_EQ(harness.scene(), scene);
        trace.clear();
        return scene;
    }

    static bool shown(const lumen::Node* node) {
        return node && host::Harness::isVisibleUpTheTree(node);
    }
    static bool paused() { return lumen::Director::getInstance()->isPaused(); }
    static bool rangeShown(GameScene* scene, int first, int last) {
        for (int tag = first; tag <= last; ++tag) {
            // Tags without a node are passed over, and only the node's own flag counts, not that
            // of its parents; shown() looks up the tree.
            const lumen::Node* node = scene->getChildByTag(tag);
            if (node && !node->isVisible()) return false;
        }
        return true;
    }
    static bool rangeHidden(GameScene* scene, int first, int last) {
        for (int tag = first; tag <= last; ++tag) {
            const lumen::Node* node = scene->getChildByTag(tag);
            if (node && node->isVisible()) return false;
        }
        return true;
    }
    // The only item of a menu tagged on the scene, or the n-th of several.
    static lumen::Node* menuItem(lumen::Node* scene, int menuTag, size_t n = 0) {
        lumen::Node* menu = scene ? scene->getChildByTag(menuTag) : nullptr;
        // Also covers an n beyond the last item, so callers get null and never an access out of
        // range.
        if (!menu || menu->getChildren().size() <= n) return nullptr;
        return menu->getChildren()[n];
    }
    size_t traceCount(const std::string& line) const {
        size_t n = 0;
        // The comparison yields 0 or 1. Only whole lines count, so a part of a line finds nothing.
        for (const std::string& entry : trace) n += entry == line;
        return n;
    }
    bool traced(const std::string& line) const { return traceCount(line) > 0; }

    host::Harness harness;
    std::vector<std::string> trace;
};

}  // namespace playtest
