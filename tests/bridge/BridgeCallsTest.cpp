// The calls to the Java side, against the real Java VM and the stand-ins.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "CallTable.h"
#include "Harness.h"
#include "JavaSide.h"
#include "JavaVmHost.h"
#include "JniSupport.h"
#include "platform/NativeInterface.h"

using bridge_test::JavaSide;

namespace {

class BridgeCalls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host::startJavaVm({}));
        JavaSide::reset();
        lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
            if (kind == "java") javaTrace.push_back(detail);
        });
    }
    void TearDown() override {
        lumen::Trace::setSink(nullptr);
        JavaSide::reset();
    }
    host::Harness harness;
    std::vector<std::string> javaTrace;
};

TEST_F(BridgeCalls, EveryFunctionCallsItsJavaMethodWithItsArgumentsAndAnswersItsResult) {
    for (const bridge_test::CallCase& c : bridge_test::callTable()) {
        SCOPED_TRACE(c.function);
        JavaSide::reset();
        ASSERT_TRUE(JavaSide::set("mic", "0.75"));
        ASSERT_TRUE(JavaSide::set("heading", "181.5"));
        javaTrace.clear();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(JavaSide::calls(), c.record);
        ASSERT_EQ(javaTrace.size(), 1u);
        EXPECT_EQ(javaTrace[0].rfind(bridge_test::methodOf(c.record) + "(", 0), 0u) << javaTrace[0];
        EXPECT_FALSE(JavaSide::exceptionPending());
    }
    EXPECT_EQ(bridge_test::callTable().size(), 36u);
}

TEST_F(BridgeCalls, TraceShowsTheArguments) {
    launchTwitterWithImage("hi", "/tmp/a.png");
    showNativeRectWithCount(false, -1);
    updateNativeAds(1.5f, 2.f, 100.f, 50.f);
    EXPECT_EQ(javaTrace, (std::vector<std::string>{"launchTwitterWithImage(\"hi\", \"/tmp/a.png\")",
                                                   "showOptionalNativeRectAd(false, -1)",
                                                   "updateNativeRectAdsFrame(1.5, 2, 100, 50)"}));
}

TEST_F(BridgeCalls, SettableResultsReachTheCaller) {
    ASSERT_TRUE(JavaSide::set("connected", "0"));
    ASSERT_TRUE(JavaSide::set("video-type", "A"));
    ASSERT_TRUE(JavaSide::set("video-ready", "0"));
    ASSERT_TRUE(JavaSide::set("video-started", "0"));
    ASSERT_TRUE(JavaSide::set("mic-permission", "0"));
    EXPECT_FALSE(getIsConnected());
    EXPECT_EQ(getIncentiveVideoAdType(), "A");
    EXPECT_FALSE(isEnableShowVideoAdStir());
    EXPECT_FALSE(showVideoAdStir());
    EXPECT_FALSE(permissionCheckMic());
    EXPECT_FALSE(requestPermissionMic());
    EXPECT_EQ(JavaSide::callCount(), 6);
}

TEST_F(BridgeCalls, TheTwoLocalFunctionsCallNoJava) {
    EXPECT_TRUE(getIsNeedToDisplay());
    requestMicPermission();
    EXPECT_EQ(JavaSide::callCount(), 0);
    EXPECT_TRUE(javaTrace.empty());
}

TEST_F(BridgeCalls, AJavaExceptionIsClearedAndGivesTheMissingResult) {
    struct Case {
        const char* method;
        std::function<std::string()> call;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"getIsConnected", [] { return std::string(getIsConnected() ? "true" : "false"); },
         "false"},
        {"getIncentiveVideoAdType", [] { return "[" + getIncentiveVideoAdType() + "]"; }, "[]"},
        {"getMagneticHeading", [] { return std::to_string(getMagneticHeading()); },
         std::to_string(0.0)},
        {"launchTwitterWithMessage",
         [] {
             launchTwitterWithMessage("x");
             return std::string();
         },
         ""},
    };
    ASSERT_TRUE(JavaSide::set("heading", "90"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        JavaSide::setThrowingMethod(c.method);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_FALSE(JavaSide::exceptionPending());
        JavaSide::setThrowingMethod("");
        // The next call works normally.
        EXPECT_TRUE(getIsConnected());
    }
}

TEST_F(BridgeCalls, ANullVideoTypeGivesAnEmptyString) {
    ASSERT_TRUE(JavaSide::setNull("video-type"));
    EXPECT_EQ(getIncentiveVideoAdType(), "");
    EXPECT_FALSE(JavaSide::exceptionPending());
}

TEST_F(BridgeCalls, JapaneseTextCrossesCharacterForCharacter) {
    // Kana, kanji, full-width signs and characters outside the basic plane (emoji), which
    // modified UTF-8 would garble.
    const std::string text = "脱出成功！ステージ３をクリア🎉🔑 #謎解き「ドア」";
    const std::string path = "/データ/スクショ𠮷.png";
    launchTwitterWithImage(text.c_str(), path.c_str());
    EXPECT_EQ(JavaSide::lastStringArgumentUtf8Hex(0), bridge_test::toHex(text));
    EXPECT_EQ(JavaSide::lastStringArgumentUtf8Hex(1), bridge_test::toHex(path));

    const std::string type = "動画🎬タイプ";
    ASSERT_TRUE(JavaSide::setFromUtf8Hex("video-type", bridge_test::toHex(type)));
    EXPECT_EQ(getIncentiveVideoAdType(), type);
}

TEST(JniSupportText, MalformedUtf8BecomesReplacementCharacters) {
    ASSERT_TRUE(host::startJavaVm({}));
    JNIEnv* env = lumen::JniSupport::getEnv();
    ASSERT_NE(env, nullptr);
    const std::string replacement = "\xEF\xBF\xBD";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xFF"
         "b",
         "a" + replacement + "b"},
        {"\xE3\x81", replacement + replacement},                    // cut short
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a lone surrogate
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        jstring s = lumen::JniSupport::newStringUtf8(env, input);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(lumen::JniSupport::stringToUtf8(env, s), expected) << bridge_test::toHex(input);
        env->DeleteLocalRef(s);
    }
    EXPECT_EQ(lumen::JniSupport::stringToUtf8(env, nullptr), "");
}

TEST(JniSupportLookup, AMissingClassOrMethodAnswersFalseWithNothingPending) {
    ASSERT_TRUE(host::startJavaVm({}));
    lumen::JniMethodInfo info;
    EXPECT_FALSE(lumen::JniSupport::getStaticMethodInfo(info, "no/such/Klass", "m", "()V"));
    EXPECT_FALSE(lumen::JniSupport::getStaticMethodInfo(
        info, "jp/brindlemoor/Morrowvane/Morrowvane", "getIsConnected", "()I"));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FALSE(JavaSide::exceptionPending());
    ASSERT_TRUE(lumen::JniSupport::getStaticMethodInfo(info, "jp/brindlemoor/Morrowvane/Morrowvane",
                                                       "getIsConnected", "()Z"));
    EXPECT_NE(info.env, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

namespace {

TEST(JniSupportThreads, AThreadNotYetAttachedIsAttachedForItsCalls) {
    host::Harness harness;
    ASSERT_TRUE(host::startJavaVm({}));
    JavaSide::reset();
    bool connected = false;
    std::string type;
    std::thread worker([&] {
        connected = getIsConnected();
        type = getIncentiveVideoAdType();
    });
    worker.join();
    EXPECT_TRUE(connected);
    EXPECT_EQ(type, "S");
    EXPECT_EQ(JavaSide::callCount(), 2);
}

// Tests share a process when a test binary runs whole: a harness without the Java option must
// not see the VM that an earlier one started, nor that one's stand-in state.
TEST(HarnessJava, WithoutTheOptionNoLookupSucceedsAfterAHarnessThatStartedTheVm) {
    {
        host::HarnessOptions options;
        options.startJvm = true;
        host::Harness withJava(options);
        withJava.launch();
        EXPECT_TRUE(getIsConnected());
    }
    host::Harness withoutJava;
    withoutJava.launch();
    EXPECT_FALSE(getIsConnected());
    EXPECT_EQ(getIncentiveVideoAdType(), "");
    EXPECT_EQ(lumen::JniSupport::getEnv(), nullptr);
    // The VM itself still runs for whoever asks for it again.
    ASSERT_TRUE(host::startJavaVm({}));
    EXPECT_TRUE(getIsConnected());
}

}  // namespace
