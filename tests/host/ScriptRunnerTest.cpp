/*
 * Plays short scripts through a ScriptRunner against a tiny game in this same process, and
 * compares what the game saw, how many frames passed and the exact error text. The fixture
 * launches the game on a Harness, and run() either plays the whole script or returns false with
 * 'line N: ...' in error. Touches and device calls land in tiny::seen(), which keeps growing, so a
 * loop that compares touches clears it for each case. Trace lines go to a sink shared by the whole
 * process; a test that sets one puts it back to null at its end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Harness.h"
#include "Label.h"
#include "ScriptRunner.h"
#include "SpriteFrameCache.h"
#include "TinyGame.h"
#include "TraceLine.h"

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
    // Must stay above runner: members are built in the order they are declared, and runner is made
    // from this one.
    Harness harness;
    ScriptRunner runner{harness};
    std::string error;
};

TEST_F(ScriptRunnerTest, TimeCommandsStepWholeFrames) {
    const unsigned long start = frames();
    // At 60 frames a second 0.5 s is 30 frames, and 'frame 3' adds 3. 'wait 0', the comment and
    // the blank lines add none, hence 33.
    ASSERT_TRUE(run("wait 0.5\n\n# a comment\n   \nframe 3\nwait 0\n")) << error;
    EXPECT_EQ(frames(), start + 33);
}

TEST_F(ScriptRunnerTest, TouchCommandsReachTheListeners) {
    // The drag lasts 0.05 s, which is 3 frames, so its 30 units are covered in three moves of 10.
    // The finger then lifts where the last move ended. A tap sends no move.
    ASSERT_TRUE(run("tap 10 20\npress 1 2\nmove 3 4\nrelease 5 6\ndrag 0 0 30 0 0.05\n")) << error;
    EXPECT_EQ(tiny::seen().touches,
              (std::vector<std::string>{"began 10 20", "ended 10 20", "began 1 2", "moved 3 4",
                                        "ended 5 6", "began 0 0", "moved 10 0", "moved 20 0",
                                        "moved 30 0", "ended 30 0"}));
}

// 0.0333 s times 60 is 1.998 and counts as 2 frames. The drag by -20 thus moves 10 a frame,
// through y 210 to 200, and the one from box to dot passes the halfway point (85, 145).
// release-here lifts the finger at its last place (1, 2), which the accel in between leaves alone.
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
    // The finger goes down at the start frame and lifts 30 frames later, as 0.5 s times 60. One
    // more frame then runs after the release, so the script takes 31 in all.
    EXPECT_EQ(tiny::seen().frameOfLastTouch, start + 30) << "released after 30 still frames";
    EXPECT_EQ(frames(), start + 31);
}

TEST_F(ScriptRunnerTest, ChecksPassOrSayWhatTheyFound) {
    // The label holds a real line break. The script has to write it as a backslash and an n, since
    // a real one would end the script line.
    auto* label = lumen::Label::createWithTTF("two\nlines", "font.ttf", 20);
    harness.scene()->addChild(label);
    harness.settings().setIntegerForKey("Stage_1", 2);
    // Hiding this one makes the count in the message below 2, not 1: the tiny game holds a second
    // match for 'box' that is not shown even before.
    harness.findByFrame("box")->setVisible(false);
    EXPECT_TRUE(
        run("expect-scene TinyLayer\n"
            "expect-frame dot  # drawn first, still shown\n"
            "expect-no-frame box\n"
            "expect-setting Stage_1 2\n"
            "expect-text two\\nlines\n"))
        << error;

    // A setting that holds another value and one that is not stored give different messages. A
    // label's line break comes back escaped, and 'two lines' with a blank does not match it.
    const struct {
        const char* script;
        const char* error;
    } failures[] = {
        {"expect-scene GameScene\n", "expected the scene 'GameScene', found 'TinyLayer'"},
        {"expect-frame box\n",
         "expected a shown node showing frame 'box': no node showing frame 'box' is shown (2 "
         "hidden, clear or outside the view); shown frames, nearest first: 'dot'"},
        {"expect-frame nothing\n",
         "expected a shown node showing frame 'nothing': no node showing frame 'nothing' is "
         "shown; shown frames, nearest first: 'dot'"},
        {"expect-no-frame dot\n",
         "expected no shown node showing frame 'dot', found one at (60, 70)"},
        {"expect-setting Stage_1 1\n", "expected the setting 'Stage_1' to be '1', found '2'"},
        {"expect-setting Stage_2 1\n",
         "expected the setting 'Stage_2' to be '1', found it not stored"},
        {"expect-text two lines\n",
         "expected a shown label showing 'two lines', found 'two\\nlines'"},
    };
    for (const auto& c : failures) {
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(error, std::string("line 1: ") + c.error);
    }
    label->setVisible(false);
    EXPECT_FALSE(run("expect-text two\\nlines\n"));
    EXPECT_EQ(error, "line 1: expected a shown label showing 'two\\nlines', found no shown label");
}

// The box of the tiny game (world 90..130 x 210..230, in a view of 640 x 1136) moved or faded as
// a player would or would not see it. Every frame command and check follows the one rule.
TEST(SeenRuleTest, FrameCommandsAndChecksSeeOnlyWhatAPlayerSees) {
    // One way to change the launched game. change gets the layer and the box in it; seen is what
    // the three commands below must agree on; touched is the centre of the part of the box inside
    // the view, and is not read when seen is false.
    struct Case {
        const char* name;
        std::function<void(lumen::Node* layer, lumen::Node* box)> change;
        bool seen;
        lumen::Vec2 touched;  // where tap-frame touches the box when seen
    };
    // The box is 40 x 20 and its parent adds 10 to x and 20 to y. A position x of -30 puts its
    // centre at -20 and its span at -40..0, which only touches the edge and counts as outside. At
    // -10 the span is -20..20, and the part inside, 0..20, has its centre at 10, so that is where
    // the tap lands.
    const Case cases[] = {
        {"as placed", [](lumen::Node*, lumen::Node*) {}, true, {110, 220}},
        {"a hidden parent",
         [](lumen::Node* layer, lumen::Node*) { layer->setVisible(false); },
         false,
         {}},
        {"opacity 0", [](lumen::Node*, lumen::Node* box) { box->setOpacity(0); }, false, {}},
        {"opacity 1", [](lumen::Node*, lumen::Node* box) { box->setOpacity(1); }, true, {110, 220}},
        {"a cascading parent at opacity 0",
         [](lumen::Node* layer, lumen::Node*) {
             layer->setCascadeOpacityEnabled(true);
             layer->setOpacity(0);
         },
         false,
         {}},
        {"a parent at opacity 0 that does not cascade (drawing keeps the box)",
         [](lumen::Node* layer, lumen::Node*) { layer->setOpacity(0); },
         true,
         {110, 220}},
        {"wholly left, touching the edge",  // x -40..0
         [](lumen::Node*, lumen::Node* box) { box->setPositionX(-30); },
         false,
         {}},
        {"wholly right",  // x 650..690
         [](lumen::Node*, lumen::Node* box) { box->setPositionX(660); },
         false,
         {}},
        {"wholly above",  // y 1140..1160
         [](lumen::Node*, lumen::Node* box) { box->setPositionY(1130); },
         false,
         {}},
        {"wholly below",  // y -30..-10
         [](lumen::Node*, lumen::Node* box) { box->setPositionY(-40); },
         false,
         {}},
        {"partly left of the view",  // x -20..20: 0..20 inside
         [](lumen::Node*, lumen::Node* box) { box->setPositionX(-10); },
         true,
         {10, 220}},
        {"partly above the view",  // y 1120..1140: 1120..1136 inside
         [](lumen::Node*, lumen::Node* box) { box->setPositionY(1110); },
         true,
         {110, 1128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case, because a change such as a hidden layer would last into the
        // next one.
        Harness harness;
        tiny::launch(harness);
        ScriptRunner runner(harness);
        std::string error;
        c.change(harness.findByTagPath({1}), harness.findByTagPath({1, 20}));
        EXPECT_EQ(runner.run("expect-frame box\n", error), c.seen) << error;
        // The name may carry .png here although the frame is listed as 'box'; both forms find the
        // same sprite.
        EXPECT_EQ(runner.run("expect-no-frame box.png\n", error), !c.seen) << error;
        tiny::seen().clear();
        EXPECT_EQ(runner.run("tap-frame box.png\n", error), c.seen) << error;
        if (c.seen) {
            char began[64], ended[64];
            snprintf(began, sizeof began, "began %g %g", c.touched.x, c.touched.y);
            snprintf(ended, sizeof ended, "ended %g %g", c.touched.x, c.touched.y);
            EXPECT_EQ(tiny::seen().touches, (std::vector<std::string>{began, ended}));
        } else {
            EXPECT_EQ(error.rfind("line 1: no node showing frame 'box.png' is shown (2 hidden", 0),
                      0u)
                << error;
            EXPECT_TRUE(tiny::seen().touches.empty());
        }
    }
}

TEST_F(ScriptRunnerTest, ALabelOutsideTheViewShowsNoText) {
    auto* label = lumen::Label::createWithTTF("far", "font.ttf", 20);
    harness.scene()->addChild(label);
    label->setPosition(100, 100);
    // The same label passes here first, so the failure after the move can only come from its
    // place.
    EXPECT_TRUE(run("expect-text far\n")) << error;
    label->setPosition(-100, 100);
    EXPECT_FALSE(run("expect-text far\n"));
}

// Lines a player's fingers could not play.
TEST_F(ScriptRunnerTest, TouchesNoFingerCouldMakeStopTheScriptAtTheirLine) {
    const std::string view = " lies outside the view (0, 0 to 640, 1136)";
    // A drag is refused for its end point: box at x 110 dragged by 600 would reach 710, past 640.
    // Each finger is tracked by itself, so with finger 1 pressed a release-here for finger 0 still
    // fails. A finger left down is reported at the line that pressed it, not at the last line.
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"tap 640.5 10\n", "line 1: the point (640.5, 10)" + view},
        {"wait 0\npress -1 10\n", "line 2: the point (-1, 10)" + view},
        {"press 10 10\nmove 10 1137\nrelease-here\n", "line 2: the point (10, 1137)" + view},
        {"press 10 10\nrelease 10 -0.5\n", "line 2: the point (10, -0.5)" + view},
        {"drag 10 10 10 2000 0.1\n", "line 1: the point (10, 2000)" + view},
        {"drag-frame box 600 0 0.1\n", "line 1: the point (710, 220)" + view},
        {"move 1 1\n", "line 1: finger 0 is not down (press it first)"},
        {"release 1 1\n", "line 1: finger 0 is not down (press it first)"},
        {"press 1 1\nrelease 1 1\nrelease-here\n", "line 3: finger 0 is not down (press it first)"},
        {"press 1 1\n\npress 2 2\n", "line 3: finger 0 is already down (pressed on line 1)"},
        {"press-frame box\ntap-frame dot\n",
         "line 2: finger 0 is already down (pressed on line 1)"},
        {"finger 1\npress 1 1\nfinger 0\nrelease-here\n",
         "line 4: finger 0 is not down (press it first)"},
        {"wait 0\npress 1 1\nwait 0.1\n",
         "line 2: finger 0 is still down when the script ends (release it)"},
        {"finger 1\npress-frame dot\n",
         "line 2: finger 1 is still down when the script ends (release it)"},
        {"finger 2\n", "line 1: expected 'finger N', '2' is not 0 or 1"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        // The harness outlives the case, so a finger its script left down would make the next
        // press fail as already down. Each is lifted where it stands.
        for (int finger = 0; finger < Harness::kFingers; ++finger)
            if (harness.isFingerDown(finger))
                harness.release(harness.fingerLocation(finger), finger);
    }
    // runPart does not ask for all fingers to be up at the end, as run does. The finger pressed
    // here stays down, and the release in the second part finds it.
    EXPECT_TRUE(runner.runPart("press 1 1\n", error)) << "a part of a longer play may end so";
    EXPECT_TRUE(runner.runPart("release-here\n", error)) << error;
}

// Two fingers down at once reach the engine as two touches, as a pinch on a phone.
TEST_F(ScriptRunnerTest, TwoFingersPinchAsTwoTouches) {
    std::vector<std::string> seen;
    auto* listener = lumen::TouchAllAtOnceListener::create();
    // Builds one callback for each phase. It copies the pointer to the phase's name but refers to
    // seen, so all three append to one list in the order of the events.
    const auto note = [&seen](const char* phase) {
        return [&seen, phase](const std::vector<lumen::Touch*>& touches, lumen::Event*) {
            for (const lumen::Touch* t : touches) {
                char line[64];
                snprintf(line, sizeof line, "%s %d %g", phase, t->getId(), t->getLocation().x);
                seen.push_back(line);
            }
        };
    };
    listener->onTouchesBegan = note("began");
    listener->onTouchesMoved = note("moved");
    listener->onTouchesEnded = note("ended");
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    hub->addListenerWithFixedPriority(listener, 2);
    size_t downTogether = 0;
    // A command of the test's own, to look at the hub in the middle of the script. The returned
    // empty string means success; any other text would fail the line.
    runner.registerCommand("count-touches", [&](Harness&, const std::vector<std::string>&) {
        downTogether = hub->getActiveTouchCount();
        return std::string();
    });
    // The fingers start 20 apart, at 150 and 170, and end 120 apart, at 100 and 220. 'finger N'
    // chooses which one acts in the lines after it, until the next such line.
    ASSERT_TRUE(
        run("press 150 300\n"
            "finger 1\n"
            "press 170 300\n"
            "count-touches\n"
            "move 220 300\n"
            "finger 0\n"
            "move 100 300\n"
            "release-here\n"
            "finger 1\n"
            "release-here\n"))
        << error;
    EXPECT_EQ(downTogether, 2u);
    // As on a phone, a move reports every finger that is down.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 150", "began 1 170", "moved 0 150",
                                              "moved 1 220", "moved 0 100", "moved 1 220",
                                              "ended 0 100", "ended 1 220"}));
    EXPECT_EQ(hub->getActiveTouchCount(), 0u);
}

// The trace as the program records it: each expect-trace looks since the last one.
TEST_F(ScriptRunnerTest, TraceChecksLookSinceTheLastExpectTrace) {
    lumen::Trace::setSink([this](const std::string& kind, const std::string& detail) {
        const std::string line = host::traceLine(harness.now(), kind, detail);
        runner.traceRecord().add(line.substr(0, line.size() - 1));
    });
    // Emits a java trace line from inside a script. A second word goes behind a line break, so
    // 'say two lines' tests how a detail of more than one line is matched.
    runner.registerCommand("say", [](Harness&, const std::vector<std::string>& args) {
        lumen::Trace::emit("java", args.at(0) + (args.size() > 1 ? "\n" + args[1] : ""));
        return std::string();
    });
    // expect-trace moves the starting point to the end of the record and not just past its match:
    // after 'say a' and 'say b', finding a also puts b behind it, so expect-no-trace b passes.
    // expect-no-trace leaves the starting point alone, so a later expect-trace a still finds a
    // line from before it.
    const struct {
        const char* script;
        bool passes;
    } cases[] = {
        {"say showVideoAdStir()\nexpect-trace java showVideoAdStir\n", true},
        {"say showVideoAdStir()\nexpect-trace java show\nexpect-trace showVideoAdStir\n",
         false},                                                                // checked already
        {"say a\nsay b\nexpect-trace java a\nexpect-no-trace java b\n", true},  // b: before
        {"say a\nexpect-trace a\nsay b\nexpect-no-trace java b\n", false},
        {"say a\nexpect-no-trace java b\nexpect-trace a\n", true},
        {"say two lines\nexpect-trace two\\nlines\n", true},  // as the trace writes a break
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.passes) << c.script << error;
        runner.traceRecord().takeLineContaining("");  // the next case starts with none unchecked
    }
    EXPECT_FALSE(run("say x\nexpect-trace y\n"));
    EXPECT_EQ(error,
              "line 2: expected a trace line containing 'y' since the last expect-trace, found "
              "none in 1 lines");
    // The sink captures this fixture and has to go before the fixture does.
    lumen::Trace::setSink(nullptr);
}

// "shown" writes every shown sprite and label to the trace, front-most first.
TEST_F(ScriptRunnerTest, ShownListsWhatAPlayerSeesFrontToBack) {
    std::vector<std::string> lines;
    lumen::Trace::setSink([&lines](const std::string& kind, const std::string& detail) {
        lines.push_back(kind + " " + detail);
    });
    auto* label = lumen::Label::createWithTTF("hi", "font.ttf", 20);
    harness.scene()->addChild(label);
    label->setPosition(-500, 0);  // outside the view
    ASSERT_TRUE(run("shown\n")) << error;
    EXPECT_EQ(lines, (std::vector<std::string>{"shown frame 'box' at (110, 220) size 40x20",
                                               "shown frame 'dot' at (60, 70) size 4x4"}));
    lumen::Trace::setSink(nullptr);
}

// A frame that is not shown names at most ten shown frames, the nearest first, and counts the
// rest.
TEST_F(ScriptRunnerTest, AFrameNotShownListsTheTenNearestShownFrames) {
    auto* cache = lumen::SpriteFrameCache::getInstance();
    // Twelve sprites, a to l, join box and dot and make 14 shown frames: ten are listed and 4
    // counted. All twelve are equally near to 'frame', each two characters longer, and come here
    // in alphabetical order.
    for (char letter = 'a'; letter <= 'l'; ++letter) {
        const std::string name = std::string("frame_") + letter;
        cache->addSpriteFrame(lumen::SpriteFrame::create(name, "tiny.png", lumen::Size(4, 4)),
                              name);
        lumen::Sprite* sprite = lumen::Sprite::createWithSpriteFrameName(name);
        sprite->setPosition(20.f * (letter - 'a' + 1), 400.f);
        harness.scene()->addChild(sprite);
    }
    // 'frame' begins twelve of the names, yet matches none: the first part of a name is not
    // enough.
    EXPECT_FALSE(run("expect-frame frame\n"));
    EXPECT_EQ(error,
              "line 1: expected a shown node showing frame 'frame': no node showing frame 'frame' "
              "is shown; shown frames, nearest first: 'frame_a', 'frame_b', 'frame_c', "
              "'frame_d', 'frame_e', 'frame_f', 'frame_g', 'frame_h', 'frame_i', 'frame_j' and 4 "
              "more");
}

TEST_F(ScriptRunnerTest, NumbersAreDecimalAndTextsQuotedShort) {
    host::registerDeviceCommands(runner);
    // A bare point on either side, a sign and an exponent in either case are all accepted. 0x10,
    // inf and nan are refused below although the C library's strtod would take them.
    EXPECT_TRUE(runner.check("tap .5 5.\nwait 1e-1\naccel -1 +2 3E0\nmic 0\n", error)) << error;
    // In the last row the name of 300 bytes is cut to its first 200 in the message, with the full
    // size behind it.
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"tap 0x10 5\n", "line 1: expected 'tap X Y', '0x10' is not a number"},
        {"wait inf\n", "line 1: expected 'wait S', 'inf' is not a number"},
        {"accel 1 2 nan\n", "line 1: expected 'accel X Y Z', 'nan' is not a number"},
        {"tap . 5\n", "line 1: expected 'tap X Y', '.' is not a number"},
        {"tap 1e 5\n", "line 1: expected 'tap X Y', '1e' is not a number"},
        {"mic -0.5\n", "line 1: expected 'mic LEVEL' with a LEVEL of 0 or more"},
        {"java-callback videoAdComplete 1\n",
         "line 1: unknown callback 'videoAdComplete' (known: videoAdCompleted, hintNormCompleted, "
         "tweetCompleted, requestPermissionsResultExternalStorage, requestPermissionsResultMic, "
         "pushCloseEvent, windowSizeX, windowSizeY)"},
        {"tap-frame " + std::string(300, 'a') + "\n",
         "line 1: no node showing frame '" + std::string(200, 'a') +
             "'... (300 bytes in all) is shown; shown frames, nearest first: 'box', 'dot'"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
    // A byte-order mark, as some editors write one, is no part of the first command.
    EXPECT_TRUE(run("\xEF\xBB\xBFwait 0\n")) << error;
}

TEST_F(ScriptRunnerTest, DeviceCommandsReachTheApplication) {
    ASSERT_TRUE(run("background\nforeground\naccel 0.5 -1 0\n")) << error;
    EXPECT_EQ(tiny::seen().calls,
              (std::vector<std::string>{"background", "foreground", "accel 0.5 -1 0"}));
}

TEST_F(ScriptRunnerTest, ErrorsNameTheLineAndStopTheScript) {
    // The limits are tried one step past the edge: 86401 s against 86400, and 5184001 frames
    // against 5184000, which is 86400 times 60. The order of the shown frames follows the name
    // asked for and not their place: 'nothing' lists dot first, the unprintable name lists box
    // first.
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
        {"tap-frame nothing\n",
         "line 1: no node showing frame 'nothing' is shown; shown frames, nearest first: 'dot', "
         "'box'"},
        {"drag-frame box 1 2\n", "line 1: expected 'drag-frame NAME DX DY S'"},
        {"drag-frame box 1 2 -1\n",
         "line 1: expected 'drag-frame NAME DX DY S' with a time of 0 or more"},
        {"drag-frame-to box dot\n", "line 1: expected 'drag-frame-to NAME TARGET S'"},
        {"drag-frame-to box nothing 0.1\n",
         "line 1: no node showing frame 'nothing' is shown; shown frames, nearest first: 'dot', "
         "'box'"},
        {"hold-frame box 90000\n",
         "line 1: expected 'hold-frame NAME S' with a time of at most 86400 s (one day)"},
        {"hold-frame nothing 1\n",
         "line 1: no node showing frame 'nothing' is shown; shown frames, nearest first: 'dot', "
         "'box'"},
        {"press-frame\n", "line 1: expected 'press-frame NAME'"},
        {"release-here\n", "line 1: finger 0 is not down (press it first)"},
        {"release-here now\n", "line 1: expected 'release-here' without arguments"},
        {"background now\n", "line 1: expected 'background' without arguments"},
        {"accel 1 2 nan\n", "line 1: expected 'accel X Y Z', 'nan' is not a number"},
        {"expect-text\n", "line 1: expected 'expect-text TEXT'"},
        {"expect-setting KEY\n", "line 1: expected 'expect-setting KEY VALUE'"},
        {"expect-text a\\tb\n", "line 1: bad escape in 'a\\\\tb' (write \\n, \\r, \\\\ or \\#)"},
        {"tap-frame \x01\xff\n",
         "line 1: no node showing frame '\\x01\\xFF' is shown; shown frames, nearest first: "
         "'box', 'dot'"},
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
    // check writes over the message still in error from the run above.
    EXPECT_FALSE(runner.check("tap 1 1\nfly\n", error));
    EXPECT_EQ(error, "line 2: unknown command 'fly'");
    EXPECT_TRUE(runner.check(script, error)) << error;
    EXPECT_TRUE(tiny::seen().touches.empty()) << "a check plays nothing";
}

TEST_F(ScriptRunnerTest, CommentsStartAnywhereUnlessEscaped) {
    const unsigned long start = frames();
    // A # ends the command even right behind a number, so 'frame 2#' is 2 frames: 30 and 2 make
    // 32. The tap behind the last # does not play.
    ASSERT_TRUE(run("wait 0.5  # the intro\nframe 2# two more\n#tap 1 1\n")) << error;
    EXPECT_EQ(frames(), start + 32);
    EXPECT_TRUE(tiny::seen().touches.empty());
    auto* label = lumen::Label::createWithTTF("#1 of 2", "font.ttf", 20);
    harness.scene()->addChild(label);
    // The escaped # belongs to the text, the next one starts a comment, and the blanks before that
    // comment are not part of the text sought.
    EXPECT_TRUE(run("expect-text \\#1 of 2   # its rank\n")) << error;
}

TEST_F(ScriptRunnerTest, RegisteredCommandsAndFiles) {
    std::vector<std::string> got;
    // A command reports through its return value: empty for success, otherwise the reason, which
    // the runner puts behind 'line N: '.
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
    // The first line ends in a carriage return and a line feed, as on Windows; the return must not
    // become part of the 0. The stream closes with this statement, before runFile opens the file.
    std::ofstream(path) << "wait 0\r\ntap 1 1\n";
    EXPECT_TRUE(runner.runFile(path, error)) << error;
    EXPECT_FALSE(runner.runFile(harness.dataDir() + "/missing.txt", error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

TEST_F(ScriptRunnerTest, CaptureSucceedsExactlyWhenThePictureIsWritten) {
    const std::string path = harness.dataDir() + "/shot.png";
    // Either result is accepted here. What is checked is that it tells the truth: success only
    // with the file on disk, failure only without it and with the exact message.
    const bool ok = run("capture " + path + "\n");
    EXPECT_EQ(ok, std::filesystem::exists(path)) << error;
    if (!ok) {
        EXPECT_EQ(error, "line 1: cannot capture the scene to '" + path + "'");
    }
}

}  // namespace
