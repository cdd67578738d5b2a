// The Java side's callbacks, fired from Java threads, become custom events on the game thread.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "Harness.h"
#include "JavaSide.h"
#include "JavaVmHost.h"
#include "Log.h"
#include "platform/NativeInterface.h"

using bridge_test::JavaSide;

namespace {

// What the listener saw of one event, copied out so that tests can check it after the dispatch.
// hasValue is separate from value so that an event carrying false differs from an event carrying
// nothing.
struct Posted {
    std::string name;
    bool hasValue = false;
    bool value = false;
    int frame = 0;  // frames stepped since the callback when it arrived
    std::thread::id thread;
};

// The fixture listens to these names alone. An event posted under another name goes unnoticed, so
// the checks that nothing was posted cover just this list, and a new event has to be added here.
const std::vector<std::string> kEventNames = {
    "Video_Completed",      "PermissionsResultExternalStorage",
    "PermissionsResultMic", "isCloseInsterAdForStage6",
    "ShareDeHint",          "XXXXX"};

class Callbacks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host::startJavaVm({}));
        JavaSide::reset();
        for (const std::string& name : kEventNames) {
            lumen::Director::getInstance()->getEventHub()->addCustomListener(
                name, [this](lumen::CustomEvent* event) {
                    Posted p;
                    p.name = event->getEventName();
                    p.hasValue = event->getUserData() != nullptr;
                    // The payload is read as a bool through an untyped pointer, so a listed event
                    // must carry either a bool or null.
                    if (p.hasValue) p.value = *static_cast<bool*>(event->getUserData());
                    p.frame = framesStepped;
                    p.thread = std::this_thread::get_id();
                    posted.push_back(p);
                });
        }
    }
    // Steps one frame so that the scene is running before a callback fires. That frame is not
    // counted in framesStepped.
    void runScene() {
        lumen::Director::getInstance()->runWithScene(lumen::Scene::create());
        harness.step(1);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the frame runs, so an event that arrives during the first step gets
            // frame 1, not 0.
            ++framesStepped;
            harness.step(1);
        }
    }
    // Restarts the frame count, so arrival frames are relative to the latest callback fired
    // through this helper. The assertion leaves only the helper; the calling test goes on after a
    // failure.
    void fire(const std::string& callback, bool value) {
        framesStepped = 0;
        ASSERT_TRUE(JavaSide::fire(callback, value)) << callback;
    }

    host::Harness harness;
    std::vector<Posted> posted;
    int framesStepped = 0;
};

// The arrival frame adds the frame that runs the queue to the delay. For videoAdCompleted, frame 1
// starts the 0.1 s delay and six more frames end it, which gives 7; the 1/60 s delay of the
// permission answers gives 2; a post without delay arrives in frame 1.
TEST_F(Callbacks, EachCallbackPostsItsEventWithItsValueAfterItsDelay) {
    struct Case {
        std::string callback;
        bool value;
        std::string event;  // "" for none
        bool hasValue;
        int frame;  // frame of arrival after the callback (the queue runs in frame 1)
    };
    // 0.1 s is six frames after the frame that queues the delay, 1/60 s one.
    const std::vector<Case> cases = {
        {"videoAdCompleted", true, "Video_Completed", true, 7},
        {"videoAdCompleted", false, "Video_Completed", true, 7},
        {"requestPermissionsResultExternalStorage", true, "PermissionsResultExternalStorage", true,
         2},
        {"requestPermissionsResultExternalStorage", false, "PermissionsResultExternalStorage", true,
         2},
        {"requestPermissionsResultMic", true, "PermissionsResultMic", true, 2},
        {"requestPermissionsResultMic", false, "PermissionsResultMic", true, 2},
        {"tweetCompleted", true, "XXXXX", false, 7},
        {"tweetCompleted", false, "", false, 0},
        {"hintNormCompleted", true, "ShareDeHint", false, 1},
        {"hintNormCompleted", false, "", false, 0},
        {"pushCloseEvent", false, "isCloseInsterAdForStage6", false, 1},
    };
    runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback + (c.value ? " true" : " false"));
        posted.clear();
        fire(c.callback, c.value);
        // No frame has run since the callback, so an event seen here would have been dispatched
        // directly from the Java thread.
        EXPECT_TRUE(posted.empty()) << "posted on the Java thread";
        // Twelve frames outlast the longest delay of 7, so a second post would be caught by the
        // size check and nothing is left over for the next case.
        step(12);
        if (c.event.empty()) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        // Has to stop the test on failure, because the lines below index posted[0].
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.event);
        EXPECT_EQ(posted[0].hasValue, c.hasValue);
        if (c.hasValue) {
            EXPECT_EQ(posted[0].value, c.value);
        }
        EXPECT_EQ(posted[0].frame, c.frame);
        EXPECT_EQ(posted[0].thread, std::this_thread::get_id());
    }
}

// Both answers are queued before a frame runs, so their delays start together and must end in the
// order of the calls. The ten frames cover the arrival in frame 7.
TEST_F(Callbacks, TwoVideoAnswersInARowPostTwoEventsInOrder) {
    runScene();
    fire("videoAdCompleted", true);
    ASSERT_TRUE(JavaSide::fire("videoAdCompleted", false));
    step(10);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(posted[0].value);
    EXPECT_FALSE(posted[1].value);
}

TEST_F(Callbacks, WithNoRunningSceneTheDelayedAnswersAreDroppedForGood) {
    for (const char* callback :
         {"videoAdCompleted", "tweetCompleted", "requestPermissionsResultMic",
          "requestPermissionsResultExternalStorage"}) {
        fire(callback, true);
    }
    // Lets the queue run while there is no scene to carry the delays. The 20 frames after the
    // scene starts are well past frame 7, so an answer that had merely been held back would still
    // show up.
    step(3);
    runScene();
    step(20);
    EXPECT_TRUE(posted.empty());
}

// These two are posted straight from the queue, so one frame is enough, and they arrive in the
// order in which they were fired.
TEST_F(Callbacks, TheImmediateAnswersNeedNoScene) {
    fire("pushCloseEvent", false);
    ASSERT_TRUE(JavaSide::fire("hintNormCompleted", true));
    step(1);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, "isCloseInsterAdForStage6");
    EXPECT_EQ(posted[1].name, "ShareDeHint");
}

TEST_F(Callbacks, ASceneReplacedBeforeTheDelayTakesItsPostAlong) {
    runScene();
    fire("videoAdCompleted", true);
    // Three frames are enough to start the delay but not to reach frame 7, so the post is still
    // pending when the scene is replaced.
    step(3);
    lumen::Director::getInstance()->replaceScene(lumen::Scene::create());
    step(20);
    EXPECT_TRUE(posted.empty());
    // The new scene carries later answers.
    fire("videoAdCompleted", false);
    step(10);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].value);
}

// Fires 24 threads for each of three callbacks and expects all 72 events, none lost or doubled.
// The order between threads is left open; only the counts and the receiving thread are checked.
TEST_F(Callbacks, AnswersFromManyJavaThreadsAtOnceAllArriveOnTheGameThread) {
    runScene();
    const int threads = 24;
    framesStepped = 0;
    ASSERT_TRUE(JavaSide::fireFromThreads("videoAdCompleted", true, threads));
    ASSERT_TRUE(JavaSide::fireFromThreads("requestPermissionsResultMic", false, threads));
    ASSERT_TRUE(JavaSide::fireFromThreads("pushCloseEvent", false, threads));
    EXPECT_TRUE(posted.empty());
    step(10);
    std::map<std::string, int> counts;
    for (const Posted& p : posted) {
        ++counts[p.name];
        EXPECT_EQ(p.thread, std::this_thread::get_id());
    }
    // A name that never arrived is created here with count 0, so a missing event fails the
    // comparison.
    EXPECT_EQ(counts["Video_Completed"], threads);
    EXPECT_EQ(counts["PermissionsResultMic"], threads);
    EXPECT_EQ(counts["isCloseInsterAdForStage6"], threads);
}

// The expected height is 320 times the frame's height over its width, rounded up to a whole point:
// 768 by 1024 gives 426.67 and so 427, and 1136 by 640 gives 180.28 and so 181.
TEST_F(Callbacks, WindowSizeAnswersTheCurrentSizeAfterTheViewChanges) {
    struct Case {
        lumen::Size frame;  // pixels; the design stays 320 points wide
        float width, height;
    };
    harness.launch();
    lumen::View* view = lumen::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    for (const Case& c :
         {Case{view->getFrameSize(), 320.f, 568.f}, Case{lumen::Size(768.f, 1024.f), 320.f, 427.f},
          Case{lumen::Size(1136.f, 640.f), 320.f, 181.f},
          Case{lumen::Size(640.f, 1136.f), 320.f, 568.f}}) {
        SCOPED_TRACE(c.height);
        view->setFrameSize(c.frame);
        harness.step(1);
        ASSERT_TRUE(JavaSide::fire("windowSizeX", false));
        EXPECT_FLOAT_EQ(JavaSide::lastWindowSize(), c.width);
        ASSERT_TRUE(JavaSide::fire("windowSizeY", false));
        EXPECT_FLOAT_EQ(JavaSide::lastWindowSize(), c.height);
    }
    // The size queries answer by return value and must not post any of the listened events.
    EXPECT_TRUE(posted.empty());
}

TEST_F(Callbacks, OnlyTheWindowSizeQuotaAndTweetAnswersLogUnderTheBridgeTag) {
    struct Case {
        std::string callback;
        bool value;
        std::string log;
    };
    const std::string tag = "log: NativeInterface: ";
    const std::vector<Case> cases = {
        {"windowSizeX", false, tag + "windowSizeX\n" + tag + "windowSizeX 320.000000\n"},
        {"windowSizeY", false, tag + "windowSizeY\n" + tag + "windowSizeY 568.500000\n"},
        {"hintNormCompleted", true, tag + "ヒントを得るためのノルマ達成\n"},
        {"hintNormCompleted", false, tag + "ヒントを得るためのノルマをこなしていない\n"},
        {"tweetCompleted", true, tag + "ツイート完了\n"},
        {"tweetCompleted", false, tag + "ツイートのノルマをこなしていない\n"},
        {"videoAdCompleted", true, ""},
        {"requestPermissionsResultExternalStorage", true, ""},
        {"requestPermissionsResultMic", false, ""},
        {"pushCloseEvent", false, ""},
    };
    // Supplies the 320 and 568.5 that the first two cases expect in their log lines. It runs
    // before the log is enabled, outside the captures.
    setWindowSize(320.f, 568.5f);
    runScene();
    lumen::setLogEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback + (c.value ? " true" : " false"));
        ::testing::internal::CaptureStderr();
        fire(c.callback, c.value);
        step(12);  // the posts themselves log nothing
        // Compares everything written to standard error during the case, so a stray line from
        // elsewhere fails it too.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.log);
    }
    // The checks in the loop do not leave the test, so a failed case still gets here and the log
    // does not stay on for later tests.
    lumen::setLogEnabled(false);
}

// The VM finds native methods by such names, built from package, class and method. dlsym searches
// the symbols the process exports, so a function that is renamed, hidden or given C++ linkage
// comes back as null. The last three names are plain functions without the Java prefix.
TEST(Exports, AllEightAreExportedUnderTheirJavaNames) {
    for (const char* name :
         {"Java_jp_brindlemoor_Incentive_IncentiveManager_videoAdCompleted",
          "Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeX",
          "Java_jp_brindlemoor_Morrowvane_Morrowvane_windowSizeY",
          "Java_jp_brindlemoor_GameUtils_Rewards_HintHelper_hintNormCompleted",
          "Java_jp_brindlemoor_GameUtils_Rewards_TwitterRewardHelper_tweetCompleted",
          "Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultExternalStorage",
          "Java_jp_brindlemoor_Morrowvane_Morrowvane_requestPermissionsResultMic",
          "Java_jp_brindlemoor_Morrowvane_Morrowvane_pushCloseEvent", "dispatchVideoCompleted",
          "getIncentiveVideoAdType", "onSceneEnter"}) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    }
}

}  // namespace
