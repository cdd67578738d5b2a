#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "Label.h"
#include "ScriptRunner.h"
#include "TinyGame.h"

using host::Harness;
using host::ScriptRunner;

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { tiny::launch(harness); }
    unsigned long frames() const { return lumen::Director::getInstance()->getFrameCount(); }
    bool run(const std::string& script) {
        error.clear();
        return runner.run(script, error);
    }
    Harness harness;
    ScriptRunner runner{harness};
    std::string error;
};

TEST_F(ScriptRunnerTest, TimeCommandsStepWholeFrames) {
    const unsigned long start = frames();
    ASSERT_TRUE(run("wait 0.5\n\n# a comment\n   \nframe 3\nwait 0\n")) << error;
    EXPECT_EQ(frames(), start + 33);
}

TEST_F(ScriptRunnerTest, TouchCommandsReachTheListeners) {
    ASSERT_TRUE(run("tap 10 20\npress 1 2\nmove 3 4\nrelease 5 6\ndrag 0 0 30 0 0.05\n")) << error;
    EXPECT_EQ(tiny::seen().touches,
              (std::vector<std::string>{"began 10 20", "ended 10 20", "began 1 2", "moved 3 4",
                                        "ended 5 6", "began 0 0", "moved 10 0", "moved 20 0",
                                        "moved 30 0", "ended 30 0"}));
}

TEST_F(ScriptRunnerTest, FrameCommandsActOnTheFrontMostShownSprite) {
    // box: world centre (110, 220); dot: (60, 70).
    const struct {
        const char* script;
        std::vector<std::string> touches;
    } cases[] = {
        {"tap-frame box\n", {"began 110 220", "ended 110 220"}},
        {"drag-frame box 0 -20 0.0333\n",
         {"began 110 220", "moved 110 210", "moved 110 200", "ended 110 200"}},
        {"drag-frame-to box dot 0.0333\n",
         {"began 110 220", "moved 85 145", "moved 60 70", "ended 60 70"}},
        {"hold-frame dot 0.5\n", {"began 60 70", "ended 60 70"}},
        {"press-frame dot\nmove 1 2\naccel 0 0 1\nrelease-here\n",
         {"began 60 70", "moved 1 2", "ended 1 2"}},
    };
    for (const auto& c : cases) {
        tiny::seen().clear();
        ASSERT_TRUE(run(c.script)) << c.script << error;
        EXPECT_EQ(tiny::seen().touches, c.touches) << c.script;
    }
}

TEST_F(ScriptRunnerTest, HoldKeepsTheFingerDownForItsTime) {
    const unsigned long start = frames();
    ASSERT_TRUE(run("hold-frame box 0.5\n")) << error;
    EXPECT_EQ(tiny::seen().frameOfLastTouch, start + 30) << "released after 30 still frames";
    EXPECT_EQ(frames(), start + 31);
}

TEST_F(ScriptRunnerTest, ChecksPassOrSayWhatTheyFound) {
    auto* label = lumen::Label::createWithTTF("two\nlines", "font.ttf", 20);
    harness.scene()->addChild(label);
    harness.settings().setIntegerForKey("Stage_1", 2);
    harness.findByFrame("box")->setVisible(false);
    EXPECT_TRUE(
        run("expect-scene TinyLayer\n"
            "expect-frame dot  # drawn first, still shown\n"
            "expect-no-frame box\n"
            "expect-setting Stage_1 2\n"
            "expect-text two\\nlines\n"))
        << error;

    const struct {
        const char* script;
        const char* error;
    } failures[] = {
        {"expect-scene GameScene\n", "expected the scene 'GameScene', found 'TinyLayer'"},
        {"expect-frame box\n", "expected a visible node showing frame 'box', found 2 hidden"},
        {"expect-frame nothing\n", "expected a visible node showing frame 'nothing', found none"},
        {"expect-no-frame dot\n",
         "expected no visible node showing frame 'dot', found one at (60, 70)"},
        {"expect-setting Stage_1 1\n", "expected the setting 'Stage_1' to be '1', found '2'"},
        {"expect-setting Stage_2 1\n",
         "expected the setting 'Stage_2' to be '1', found it not stored"},
        {"expect-text two lines\n",
         "expected a visible label showing 'two lines', found 'two\\nlines'"},
    };
    for (const auto& c : failures) {
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(error, std::string("line 1: ") + c.error);
    }
    label->setVisible(false);
    EXPECT_FALSE(run("expect-text two\\nlines\n"));
    EXPECT_EQ(error,
              "line 1: expected a visible label showing 'two\\nlines', found no visible label");
}

TEST_F(ScriptRunnerTest, DeviceCommandsReachTheApplication) {
    ASSERT_TRUE(run("background\nforeground\naccel 0.5 -1 0\n")) << error;
    EXPECT_EQ(tiny::seen().calls,
              (std::vector<std::string>{"background", "foreground", "accel 0.5 -1 0"}));
}

TEST_F(ScriptRunnerTest, ErrorsNameTheLineAndStopTheScript) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 0\njump 1 2\ntap 1 1\n", "line 2: unknown command 'jump'"},
        {"tap 1\n", "line 1: expected 'tap X Y'"},
        {"\ntap 1 y\n", "line 2: expected 'tap X Y', 'y' is not a number"},
        {"wait -1\n", "line 1: expected 'wait S' with a time of 0 or more"},
        {"wait 86401\n", "line 1: expected 'wait S' with a time of at most 86400 s (one day)"},
        {"frame 1.5\n", "line 1: expected 'frame N' with a whole N of 0 or more"},
        {"frame 5184001\n",
         "line 1: expected 'frame N' with N at most 5184000 (one day of frames)"},
        {"drag 0 0 1 1\n", "line 1: expected 'drag X1 Y1 X2 Y2 S'"},
        {"tap-frame nothing\n", "line 1: no visible node shows frame 'nothing'"},
        {"drag-frame box 1 2\n", "line 1: expected 'drag-frame NAME DX DY S'"},
        {"drag-frame box 1 2 -1\n",
         "line 1: expected 'drag-frame NAME DX DY S' with a time of 0 or more"},
        {"drag-frame-to box dot\n", "line 1: expected 'drag-frame-to NAME TARGET S'"},
        {"drag-frame-to box nothing 0.1\n", "line 1: no visible node shows frame 'nothing'"},
        {"hold-frame box 90000\n",
         "line 1: expected 'hold-frame NAME S' with a time of at most 86400 s (one day)"},
        {"hold-frame nothing 1\n", "line 1: no visible node shows frame 'nothing'"},
        {"press-frame\n", "line 1: expected 'press-frame NAME'"},
        {"release-here\n", "line 1: no finger is down to release"},
        {"release-here now\n", "line 1: expected 'release-here' without arguments"},
        {"background now\n", "line 1: expected 'background' without arguments"},
        {"accel 1 2 nan\n", "line 1: expected 'accel X Y Z', 'nan' is not a number"},
        {"expect-text\n", "line 1: expected 'expect-text TEXT'"},
        {"expect-setting KEY\n", "line 1: expected 'expect-setting KEY VALUE'"},
        {"expect-text a\\tb\n", "line 1: bad escape in 'a\\\\tb' (write \\n, \\r, \\\\ or \\#)"},
        {"tap-frame \x01\xff\n", "line 1: no visible node shows frame '\\x01\\xFF'"},
    };
    for (const auto& c : cases) {
        tiny::seen().clear();
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
    EXPECT_TRUE(tiny::seen().touches.empty()) << "nothing after a failing line runs";
}

TEST_F(ScriptRunnerTest, TheWholeScriptIsCheckedBeforeItsFirstLinePlays) {
    std::string script = "tap 1 1\nwait 1\n";
    for (int line = 3; line < 200; ++line) script += "# more\n";
    const unsigned long start = frames();
    EXPECT_FALSE(run(script + "wait 1 2\n"));
    EXPECT_EQ(error, "line 200: expected 'wait S'");
    EXPECT_TRUE(tiny::seen().touches.empty());
    EXPECT_EQ(frames(), start);
    EXPECT_FALSE(runner.check("tap 1 1\nfly\n", error));
    EXPECT_EQ(error, "line 2: unknown command 'fly'");
    EXPECT_TRUE(runner.check(script, error)) << error;
    EXPECT_TRUE(tiny::seen().touches.empty()) << "a check plays nothing";
}

TEST_F(ScriptRunnerTest, CommentsStartAnywhereUnlessEscaped) {
    const unsigned long start = frames();
    ASSERT_TRUE(run("wait 0.5  # the intro\nframe 2# two more\n#tap 1 1\n")) << error;
    EXPECT_EQ(frames(), start + 32);
    EXPECT_TRUE(tiny::seen().touches.empty());
    auto* label = lumen::Label::createWithTTF("#1 of 2", "font.ttf", 20);
    harness.scene()->addChild(label);
    EXPECT_TRUE(run("expect-text \\#1 of 2   # its rank\n")) << error;
}

TEST_F(ScriptRunnerTest, RegisteredCommandsAndFiles) {
    std::vector<std::string> got;
    runner.registerCommand("echo", [&](Harness&, const std::vector<std::string>& args) {
        got = args;
        return args.empty() ? std::string("nothing to echo") : std::string();
    });
    EXPECT_TRUE(runner.hasCommand("echo"));
    ASSERT_TRUE(run("echo a  b\n"));
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(run("echo\n"));
    EXPECT_EQ(error, "line 1: nothing to echo");

    const std::string path = harness.dataDir() + "/script.txt";
    std::ofstream(path) << "wait 0\r\ntap 1 1\n";
    EXPECT_TRUE(runner.runFile(path, error)) << error;
    EXPECT_FALSE(runner.runFile(harness.dataDir() + "/missing.txt", error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

TEST_F(ScriptRunnerTest, CaptureSucceedsExactlyWhenThePictureIsWritten) {
    const std::string path = harness.dataDir() + "/shot.png";
    const bool ok = run("capture " + path + "\n");
    EXPECT_EQ(ok, std::filesystem::exists(path)) << error;
    if (!ok) {
        EXPECT_EQ(error, "line 1: cannot capture the scene to '" + path + "'");
    }
}

}  // namespace
