// The host program end to end: it launches the real game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this. posix_spawn below hands it to the child, which
// is how a TMPDIR set with setenv gets there.
extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Gives the file byte for byte, so it serves for a PNG as well as for text. A file that can not be
// opened reads as an empty string, not as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place and so needs a writable array; a pointer to the
        // literal would not do.
        char pattern[] = "/tmp/morrowvane-program-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Outcome runProgram(const std::string& arguments, const std::string& script) {
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the program opens it.
        std::ofstream(folder + "/script.txt") << script;
        return runWith(arguments + " --script '" + folder + "/script.txt'");
    }
    // Goes through the shell and waits for the end. The arguments are pasted in as they are, so a
    // caller quotes its own paths and may use shell syntax such as $(printf ...). Each run
    // overwrites the out.txt and err.txt of the run before.
    Outcome runWith(const std::string& arguments) {
        const std::string command = std::string("'") + MORROWVANE_PROGRAM + "' " + arguments +
                                    " >'" + folder + "/out.txt' 2>'" + folder +
                                    "/err.txt' </dev/null";
        Outcome outcome;
        const int raw = system(command.c_str());
        // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
        // and WEXITSTATUS turns it back into 2.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = readFile(folder + "/out.txt");
        outcome.err = readFile(folder + "/err.txt");
        return outcome;
    }
    std::string folder;
};

TEST_F(ProgramTest, TracePrintsTimedEventsAndTheFirstScene) {
    const Outcome outcome = runProgram("--trace --data '" + folder + "/data'", "wait 0.5\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(std::regex_search(outcome.out, std::regex("(^|\n)[0-9]+\\.[0-9]{3} scene \\S+\n")))
        << outcome.out;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/data"));
}

TEST_F(ProgramTest, ScriptErrorsAndBadArgumentsExitNonZero) {
    const Outcome unknown = runProgram("", "wait 0.1\nfly 1 2\ntap 1 1\n");
    EXPECT_EQ(unknown.status, 1);
    // Found before the game starts: no game time.
    EXPECT_NE(unknown.err.find(folder + "/script.txt:2: unknown command 'fly'\n"),
              std::string::npos)
        << unknown.err;

    // This line is well formed, and only playing it shows that the frame is absent. That is why
    // this error carries a game time and the one above does not.
    const Outcome missing = runProgram("", "tap-frame no_such_frame.png\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(std::regex_search(
        missing.err, std::regex("(^|\n)" + folder +
                                "/script.txt:1: no node showing frame 'no_such_frame.png' is "
                                "shown; .* \\(at 0\\.[0-9]{3} s of game time\\)\n")))
        << missing.err;

    const Outcome help = runProgram("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("drag-frame NAME DX DY S"), std::string::npos) << help.out;

    EXPECT_EQ(runProgram("--frames 0 100", "").status, 2);
    EXPECT_EQ(runProgram("--bogus", "").status, 2);
}

// A returning player's store: no intro on the title, no help in the play scene.
void writeReturningPlayer(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir + "/settings.txt")
        << "Quendrel_FirstTime\tint\t1\nMorrowvane_Stage_IsClear_1\tint\t1\n"
           "is_show_help\tbool\tfalse\n";
}

TEST_F(ProgramTest, AScriptOfChecksPassesOrFailsAtItsLine) {
    const std::string toSelect =
        "wait 1\nexpect-scene TitleLayer\ntap-frame title_door.png\nwait 1\n";
    writeReturningPlayer(folder + "/data");
    const Outcome passed = runProgram("--data '" + folder + "/data'",
                                      toSelect +
                                          "expect-scene SelectLayer\n"
                                          "expect-setting Morrowvane_Stage_IsClear_1 1\n");
    EXPECT_EQ(passed.status, 0) << passed.err;

    const Outcome failed =
        runProgram("--data '" + folder + "/data'", toSelect +
                                                       "expect-frame select_stage_1.png\n"
                                                       "expect-scene TitleLayer\nwait 1\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("script.txt:6: expected the scene 'TitleLayer', found 'SelectLayer' "
                              "(at "),
              std::string::npos)
        << failed.err;
}

// Worked through: seven steps of 0.5 s end at 3.5 s, before the tap at 4 s, while seven of 0.85 s
// end at 5.95 s, after it. Whether the tap takes effect shows in the trace.
TEST_F(ProgramTest, ASeedReplaysTheRunAndOtherSeedsDrawOtherLoadingSteps) {
    // The next button lights after 7 random steps of 0.5 to 0.85 s: only the shortest lets the
    // tap at 4 s through.
    const std::string script =
        "wait 1\ntap-frame title_door.png\nwait 1\ntap-frame select_stage_1.png\nwait 4\n"
        "tap-frame loading_btn_next.png\nwait 1\n";
    // Plays the script once and returns its trace. The data folder is rebuilt first, because
    // settings saved by one run could carry into the next and make two traces differ for reasons
    // other than the seed.
    auto trace = [&](const std::string& seed) {
        std::filesystem::remove_all(folder + "/data");
        writeReturningPlayer(folder + "/data");
        const Outcome outcome = runProgram("--trace --data '" + folder + "/data'" + seed, script);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out;
    };
    const std::string first = trace("");
    EXPECT_EQ(first.rfind("0.000 seed 1\n", 0), 0u) << first;
    EXPECT_EQ(trace(" --seed 1"), first);
    std::set<std::string> played;
    for (int seed = 2; seed <= 8; ++seed) {
        std::string out = trace(" --seed " + std::to_string(seed));
        EXPECT_EQ(out, trace(" --seed " + std::to_string(seed)));
        // The first line names the seed and would make every trace unique, so it is cut off and
        // the set compares only what was played.
        played.insert(out.substr(out.find('\n')));
    }
    EXPECT_GE(played.size(), 2u) << "seeds 2 to 8 drew the same step";
    EXPECT_TRUE(std::regex_search(trace(" --seed random"), std::regex("^0\\.000 seed [0-9]+\n")));
}

TEST_F(ProgramTest, BadUseExitsTwoAtOnceWithTheReason) {
    std::ofstream(folder + "/file") << "x";
    std::filesystem::create_directory(folder + "/scripts");
    std::ofstream(folder + "/ok.txt") << "wait 0\n";
    const std::string ok = " --script '" + folder + "/ok.txt'";
    // Each reason is a part of the message expected on standard error. The frame sizes 0 and 8193
    // sit just past the limits of 1 and 8192. In the last row printf makes the bytes 1 and 255
    // (octal 001 and 377), which the message must show escaped, not raw.
    const struct {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"--data '" + folder + "/file'" + ok, "is a file, not a folder"},
        {"--data '" + folder + "/file/sub'" + ok, "can not be made"},
        {"--data /proc/1" + ok, "is not writable"},
        {"--script '" + folder + "/scripts'", "is a folder, not a file"},
        {"--script '" + folder + "/missing.txt'", "cannot read the script"},
        {"--frames 0 100" + ok, "--frames needs two whole numbers of pixels from 1 to 8192"},
        {"--frames 640.5 1136" + ok, "--frames needs two whole numbers"},
        {"--frames 640 8193" + ok, "--frames needs two whole numbers"},
        {"--seed -1" + ok, "--seed needs a whole number"},
        {"--seed many" + ok, "--seed needs a whole number"},
        {"--jvm-option -Xno-such-option" + ok, "the Java VM refused its options"},
        {"--capture-dir '" + folder + "/file'" + ok, "can not be made"},
        // A typo in a parent's name grows no tree.
        {"--data '" + folder + "/typo/data'" + ok, "(its parent '" + folder + "/typo' is missing"},
        {"--capture-dir '" + folder + "/typo/shots'" + ok,
         "(its parent '" + folder + "/typo' is missing"},
        {"--script \"$(printf '\\001\\377')\"", "the script '\\x01\\xFF'"},
    };
    for (const auto& c : cases) {
        // runWith and not runProgram, which would add a second --script to each row.
        const Outcome outcome = runWith(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << c.arguments << outcome.err;
        EXPECT_EQ(outcome.out.find("scene"), std::string::npos) << "the game never started";
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/typo"));
}

TEST_F(ProgramTest, TheScriptIsCheckedBeforeTheGameStarts) {
    std::string script = "wait 1\n";
    for (int line = 2; line < 200; ++line) script += "tap 10 10  # a tap\n";
    const Outcome outcome = runProgram("--trace", script + "frame 1e9\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("script.txt:200: expected 'frame N' with N at most 5184000"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "") << "nothing played";
}

TEST_F(ProgramTest, HelpLogsAndTheDemoTrace) {
    const Outcome help = runWith("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"--seed N|random", "Exit codes: 0 done, 1 the script failed", "2 bad use",
          "Example:", "drag-frame-to NAME TARGET S", "expect-text TEXT", "finger 0|1",
          "expect-trace TEXT", "two fingers", "requestPermissionsResultExternalStorage 0|1",
          "'java-callback videoAdCompleted 1'"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(runWith("-h").out, help.out);

    // The demo, with an option beside it: traced; the game's start-up log on standard error.
    const Outcome demo = runWith("--data '" + folder + "/data'");
    EXPECT_EQ(demo.status, 0) << demo.err;
    EXPECT_NE(demo.out.find("scene ClearLayer"), std::string::npos) << demo.out;
    EXPECT_NE(demo.err.find("windowSize 320"), std::string::npos) << demo.err;
    EXPECT_TRUE(std::regex_search(demo.err, std::regex("(^|\n)log: windowSize 320")))
        << "the game's own lines are marked: " << demo.err;
}

TEST_F(ProgramTest, AFailedLineLeavesAPictureOfThatMoment) {
    const Outcome failed = runProgram("--capture-dir '" + folder + "/shots'",
                                      "wait 1\n\nexpect-scene GameScene\nwait 1\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("script.txt:3: expected the scene 'GameScene', found 'TitleLayer' "
                              "(at 1.017 s of game time)\n"),
              std::string::npos)
        << failed.err;
    const std::string picture = readFile(folder + "/shots/failed-line-3.png");
    EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");

    // Lines found bad before playing leave none: nothing was shown yet.
    std::filesystem::remove_all(folder + "/shots");
    EXPECT_EQ(runProgram("--capture-dir '" + folder + "/shots'", "wait 1\nfly\n").status, 1);
    // is_empty throws for a folder that is not there, so the program must have made the shots
    // folder again even though the script was refused.
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/shots"));
}

// The temporary data folders left under tmp.
std::vector<std::string> leftovers(const std::string& tmp) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(ProgramTest, TheTemporaryDataFolderGoesOnErrorsAndSignals) {
    const std::string tmp = folder + "/tmp";
    std::filesystem::create_directory(tmp);
    // Sends the temporary folders of the programs started below into a folder of this test's own,
    // where nothing else adds entries.
    setenv("TMPDIR", tmp.c_str(), 1);
    EXPECT_EQ(runProgram("", "wait 1\n").status, 0);
    EXPECT_EQ(runProgram("", "tap-frame no_such_frame.png\n").status, 1);
    EXPECT_EQ(leftovers(tmp), std::vector<std::string>());
    // Idle frames are cheap: one day of game time passes in well under a second.
    std::ofstream long_script(folder + "/long.txt");
    for (int day = 0; day < 10000; ++day) long_script << "wait 86400\n";
    long_script.close();
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        // argv takes pointers to writable characters, hence the strings. No shell stands in
        // between, so pid is the program's own and kill reaches it directly.
        std::string program = MORROWVANE_PROGRAM, scriptOption = "--script",
                    script = folder + "/long.txt";
        char* argv[] = {program.data(), scriptOption.data(), script.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        ASSERT_EQ(spawned, 0);
        // Waits up to 5 s (500 times 10 ms) for the data folder to appear, since a signal sent
        // earlier would prove nothing about its removal.
        for (int i = 0; i < 500 && leftovers(tmp).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the game's frames
        EXPECT_FALSE(leftovers(tmp).empty());
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The program must catch the signal, tidy up and exit by itself: SIGINT is 2 and gives
        // 130, SIGTERM is 15 and gives 143. Were it killed by the signal, WIFEXITED would be
        // false.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
        EXPECT_EQ(leftovers(tmp), std::vector<std::string>()) << "signal " << signal;
    }
    // The environment belongs to the whole test process and outlives this fixture, whose folder is
    // about to go.
    unsetenv("TMPDIR");
}

}  // namespace
