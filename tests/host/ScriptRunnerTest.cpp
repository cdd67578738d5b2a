#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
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
    ASSERT_TRUE(run("tap-frame box\ndrag-frame box 0 -20 0.0333\n")) << error;
    EXPECT_EQ(tiny::seen().touches,
              (std::vector<std::string>{"began 110 220", "ended 110 220", "began 110 220",
                                        "moved 110 210", "moved 110 200", "ended 110 200"}));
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
        {"frame 1.5\n", "line 1: expected 'frame N' with a whole N of 0 or more"},
        {"frame 1e20\n", "line 1: expected 'frame N' with N below 2147483648"},
        {"drag 0 0 1 1\n", "line 1: expected 'drag X1 Y1 X2 Y2 S'"},
        {"tap-frame nothing\n", "line 1: no visible node shows frame 'nothing'"},
        {"drag-frame box 1 2\n", "line 1: expected 'drag-frame NAME DX DY S'"},
        {"drag-frame box 1 2 -1\n",
         "line 1: expected 'drag-frame NAME DX DY S' with a time of 0 or more"},
        {"background now\n", "line 1: expected 'background' without arguments"},
        {"accel 1 2 nan\n", "line 1: expected 'accel X Y Z', 'nan' is not a number"},
    };
    for (const auto& c : cases) {
        tiny::seen().clear();
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
    EXPECT_TRUE(tiny::seen().touches.empty()) << "nothing after a failing line runs";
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
