/*
 * Launches a game for each test and gives it two records to check: the engine's trace, collected
 * line by line through a sink, and the log of calls kept on the Java side, fetched as one text.
 * The fixture's result() clears both before it builds the screen, so a test reads only what that
 * screen did, including while it was being made. Stage states go through the game's own store, so
 * they must be written before the screen that depends on them is entered.
 */
#pragma once
// Drives the front-end screens through the host: a launched game with the Java stand-ins, the
// trace and the stand-ins' call log to read, and a few ways to reach each screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play/PlayTestSupport.h"
#include "Harness.h"
#include "Lumen.h"
#include "core/PrivateUserDefault.h"
#include "core/StageManager.h"
#include "screens/ClearLayer.h"
#include "screens/SelectLayer.h"
#include "screens/TitleLayer.h"

namespace screentest {

using playtest::contains;
using playtest::javaCalls;
using playtest::setDevice;

// Calls a native callback from a Java thread, as the app's Java side does.
inline bool fireCallback(const std::string& name, bool value) {
    // Gives false when the Java method can't be found, and otherwise the answer of that method, so
    // a test can assert that the callback really fired.
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, "jp/brindlemoor/HostSupport/Callbacks",
                                                "fire", "(Ljava/lang/String;Z)Z")) {
        return false;
    }
    jstring jname = lumen::JniSupport::newStringUtf8(info.env, name);
    const jboolean done = info.env->CallStaticBooleanMethod(info.classID, info.methodID, jname,
                                                            value ? JNI_TRUE : JNI_FALSE);
    // Local references are released by hand because a test may call this many times without
    // returning to Java.
    info.env->DeleteLocalRef(jname);
    info.env->DeleteLocalRef(info.classID);
    return done == JNI_TRUE;
}

// Does nothing when the Java class can't be found.
inline void clearCalls() {
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, "jp/brindlemoor/HostSupport/CallLog", "clear",
                                                "()V")) {
        return;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
}

// The recorded calls one by one.
inline std::vector<std::string> callList() {
    // Splits at line breaks without adding an empty entry after the last one: "a\nb\n" gives a and
    // b. A call whose text contains a line break is spread over several entries.
    std::vector<std::string> lines;
    const std::string all = javaCalls();
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Occurrences of a call in the whole log (texts with line breaks span log lines).
inline size_t occurrences(const std::string& call) {
    const std::string all = javaCalls();
    size_t n = 0;
    for (size_t at = all.find(call); at != std::string::npos; at = all.find(call, at + 1)) ++n;
    return n;
}

inline size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    size_t n = 0;
    // Counts exact matches of the whole line; each comparison adds 0 or 1.
    for (const std::string& l : lines) n += l == line;
    return n;
}

inline host::HarnessOptions withJava(const std::string& dataDir = "") {
    host::HarnessOptions options;
    options.startJvm = true;
    options.dataDir = dataDir;
    return options;
}

// The n-th item of a menu child.
inline lumen::Node* menuItem(const lumen::Node* parent, int menuTag, size_t n = 0) {
    // Counts from zero, and gives null for a missing parent, a missing menu or an index past the
    // end.
    const lumen::Node* menu = parent ? parent->getChildByTag(menuTag) : nullptr;
    if (!menu || menu->getChildren().size() <= n) return nullptr;
    return menu->getChildren()[n];
}

// Base of the screen tests. Each test has its own harness and trace; a derived fixture can pass
// other options to the constructor, for instance for a different screen shape.
class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(const host::HarnessOptions& options = withJava()) : harness(options) {}

    void SetUp() override {
        harness.launch();
        playtest::resetDevice();
        // Joins kind and detail with a space, which gives lines such as "effect SE_btn.mp3" for
        // the tests to look for.
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            trace.push_back(kind + " " + detail);
        });
    }
    // The sink is global and refers to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { lumen::Trace::setSink(nullptr); }

    // Runs the scene at once (no fade) and forgets what came before.
    template <class T>
    T* run(T* scene) {
        // An ASSERT can't be used in a function that returns a value, so a failure here is
        // recorded and the test goes on.
        EXPECT_NE(scene, nullptr);
        lumen::Director::getInstance()->replaceScene(scene);
        // One frame lets the director make the new scene the running one.
        harness.step(1);
        EXPECT_EQ(harness.scene(), scene);
        return scene;
    }
    // A result screen of the current stage, run as the play scene hands it over.
    ClearLayer* result(int stage, bool cleared, const std::string& text = "") {
        // The stage is set first because the screen is made for the current stage, and the logs
        // are cleared before it is built so that calls made during construction are kept.
        StageManager::getInstance()->setCurrStage(stage);
        clearCalls();
        trace.clear();
        lumen::Scene* scene = run(ClearLayer::sceneWithResult(cleared, text));
        return scene ? dynamic_cast<ClearLayer*>(scene->getChildByTag(1)) : nullptr;
    }
    void storeStates(const std::vector<int>& states) {
        // Index 0 is stage 1. A list shorter than ten leaves the remaining stages as they were.
        for (size_t i = 0; i < states.size(); ++i) {
            PrivateUserDefault::setIsClearStage(static_cast<int>(i) + 1, states[i]);
        }
    }
    std::vector<int> storedStates() const {
        std::vector<int> states;
        for (int stage = 1; stage <= 10; ++stage)
            states.push_back(PrivateUserDefault::getIsClearStage(stage));
        return states;
    }

    static bool shown(const lumen::Node* node) {
        return node && host::Harness::isVisibleUpTheTree(node);
    }
    static std::vector<std::string> frameNamesOfItems(const lumen::Node* menu) {
        std::vector<std::string> names;
        if (!menu) return names;
        for (const lumen::Node* item : menu->getChildren()) {
            auto* button = dynamic_cast<const lumen::SpriteMenuItem*>(item);
            auto* image =
                button ? dynamic_cast<const lumen::Sprite*>(button->getNormalImage()) : nullptr;
            // An item without a sprite image gives an empty name, so the positions in the list
            // still match the menu.
            names.push_back(image ? image->getFrameName() : "");
        }
        return names;
    }
    bool traced(const std::string& line) const {
        for (const std::string& entry : trace) {
            if (entry == line) return true;
        }
        return false;
    }
    size_t traceCount(const std::string& line) const {
        size_t n = 0;
        for (const std::string& entry : trace) n += entry == line;
        return n;
    }
    lumen::AudioEngine& audio() const { return harness.audio(); }

    host::Harness harness;
    std::vector<std::string> trace;
};

}  // namespace screentest
