// The host's device commands set what the Java stand-ins answer and fire their callbacks.
#include <gtest/gtest.h>

#include "Harness.h"
#include "JavaSide.h"
#include "JavaVmHost.h"
#include "ScriptRunner.h"
#include "platform/NativeInterface.h"

using bridge_test::JavaSide;

namespace {

class DeviceCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host::startJavaVm({}));
        JavaSide::reset();
        host::registerDeviceCommands(runner);
    }
    // Undoes what a script changed in the shared Java side and clock, so that later tests do not
    // inherit it.
    void TearDown() override {
        JavaSide::reset();
        lumen::SystemSeam::setLocalHour(-1);
    }
    // Must be declared before runner, which is constructed from it.
    host::Harness harness;
    host::ScriptRunner runner{harness};
};

// Sets each answer away from the default by script, then reads it through the bridge function the
// game calls, so the whole path through Java is covered.
TEST_F(DeviceCommands, SetTheAnswersOfTheJavaSideAndTheClock) {
    std::string error;
    ASSERT_TRUE(
        runner.run("connected 0\n"
                   "video-type 日本\n"
                   "video-ready 0\n"
                   "video-started 0\n"
                   "mic-permission 0\n"
                   "mic 0.25\n"
                   "heading 270.5\n"
                   "hour 5\n",
                   error))
        << error;
    EXPECT_FALSE(getIsConnected());
    EXPECT_EQ(getIncentiveVideoAdType(), "日本");
    EXPECT_FALSE(isEnableShowVideoAdStir());
    EXPECT_FALSE(showVideoAdStir()) << "the video does not start";
    EXPECT_FALSE(permissionCheckMic());
    EXPECT_DOUBLE_EQ(getAmplitudeEMA(), 0.25);
    EXPECT_DOUBLE_EQ(getMagneticHeading(), 270.5);
    EXPECT_EQ(lumen::SystemSeam::localTime(lumen::SystemSeam::time()).tm_hour, 5);

    // A second script on the same runner turns two answers back on, so a command can be repeated
    // and the last value counts.
    ASSERT_TRUE(runner.run("connected 1\nmic-permission 1\n", error)) << error;
    EXPECT_TRUE(getIsConnected());
    EXPECT_TRUE(permissionCheckMic());
}

TEST_F(DeviceCommands, JavaCallbackFiresTheExportFromAJavaThread) {
    bool granted = false;
    int received = 0;
    // The microphone answer is delayed through the running scene and would be dropped without one.
    lumen::Director::getInstance()->runWithScene(lumen::Scene::create());
    lumen::Director::getInstance()->getEventHub()->addCustomListener(
        "PermissionsResultMic", [&](lumen::CustomEvent* event) {
            granted = *static_cast<bool*>(event->getUserData());
            ++received;
        });
    lumen::Director::getInstance()->getEventHub()->addCustomListener(
        "isCloseInsterAdForStage6", [&](lumen::CustomEvent*) { ++received; });
    std::string error;
    // The wait at the end lets frames run, without which the queued callbacks would not reach the
    // listeners. pushCloseEvent takes no value here.
    ASSERT_TRUE(
        runner.run("java-callback requestPermissionsResultMic 1\n"
                   "java-callback pushCloseEvent\n"
                   "wait 0.1\n",
                   error))
        << error;
    EXPECT_EQ(received, 2);
    EXPECT_TRUE(granted);
}

TEST_F(DeviceCommands, BadArgumentsStopTheScriptAtTheirLine) {
    for (const char* line :
         {"connected 2", "connected", "video-ready yes", "video-started", "video-started 2",
          "mic-permission 1 1", "mic loud", "heading", "heading nan", "hour 24", "hour 7.5",
          "video-type", "java-callback nope 1", "java-callback videoAdCompleted",
          "java-callback tweetCompleted 2"}) {
        std::string error;
        EXPECT_FALSE(runner.run(std::string("wait 0\n") + line + "\n", error)) << line;
        // rfind with position 0 matches only at the start of the text, so this checks the prefix.
        EXPECT_EQ(error.rfind("line 2", 0), 0u) << line << ": " << error;
    }
}

}  // namespace
