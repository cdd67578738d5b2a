// The host program end to end: it launches the real game.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morrowvane-program-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Outcome runProgram(const std::string& arguments, const std::string& script) {
        std::ofstream(folder + "/script.txt") << script;
        const std::string command = std::string("'") + MORROWVANE_PROGRAM + "' " + arguments +
                                    " --script '" + folder + "/script.txt' >'" + folder +
                                    "/out.txt' 2>'" + folder + "/err.txt' </dev/null";
        Outcome outcome;
        const int raw = system(command.c_str());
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
    EXPECT_NE(unknown.err.find("line 2: unknown command 'fly'"), std::string::npos) << unknown.err;

    const Outcome missing = runProgram("", "tap-frame no_such_frame.png\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("line 1: no visible node shows frame 'no_such_frame.png'"),
              std::string::npos)
        << missing.err;

    const Outcome help = runProgram("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("drag-frame NAME DX DY S"), std::string::npos) << help.out;

    EXPECT_EQ(runProgram("--frames 0 100", "").status, 2);
    EXPECT_EQ(runProgram("--bogus", "").status, 2);
}

}  // namespace
