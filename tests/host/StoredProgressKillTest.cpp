// The host program killed (SIGKILL) at random moments of a play: the stored file always parses
// and holds the values after some whole number of the play's writes, and progress that belongs
// together (the first launch, the end of a stage) is never stored in part.
// MORROWVANE_KILL_RUNS sets the number of kills (300 by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Stored = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

// A player whose damaged file lost the first-launch flag but kept a cleared stage 2. The
// program's demo plays the title's first launch, then clears stage 1 as the second cleared stage,
// which opens stages 3 to 6, and rests on the result screen.
const char kSave[] = "Morrowvane_Stage_IsClear_2\tint\t2\n";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The store's format, read strictly: any line that is not "key<TAB>type<TAB>value" fails.
bool parseStored(const std::string& text, Stored& stored) {
    static const std::set<std::string> kTypes = {"bool", "int", "float", "double", "string"};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || !kTypes.count(line.substr(tab1 + 1, tab2 - tab1 - 1)))
            return false;
        stored[line.substr(0, tab1)] = line.substr(tab2 + 1);
    }
    return text.empty() || text.back() == '\n';
}

int stageState(const Stored& stored, int stage) {
    const auto it = stored.find("Morrowvane_Stage_IsClear_" + std::to_string(stage));
    return it == stored.end() ? 0 : std::stoi(it->second);
}

// What a partly stored first launch or end of a stage leaves: a stage that the flag or the
// cleared count has opened, still locked.
std::string partlyStored(const Stored& stored) {
    const auto flag = stored.find("Quendrel_FirstTime");
    int firstOpen = 0;
    if (flag != stored.end() && flag->second == "1") firstOpen = 3;
    int cleared = 0;
    for (int stage = 1; stage <= 10; ++stage) cleared += stageState(stored, stage) == 2;
    const int opened = cleared >= 9 ? 10 : cleared >= 4 ? 9 : cleared >= 2 ? 6 : firstOpen;
    for (int stage = 1; stage <= std::max(opened, firstOpen); ++stage) {
        if (stageState(stored, stage) == 0) return "stage " + std::to_string(stage) + " locked";
    }
    return "";
}

class Program {
public:
    // Starts the host program on the data folder, with the script or else its demo; its trace
    // comes through a pipe.
    Program(const std::string& dataDir, const std::string& script = "") {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        // A killed VM would leave its performance-data file behind.
        std::vector<std::string> args = {MORROWVANE_PROGRAM, "--trace",         "--data", dataDir,
                                         "--jvm-option",     "-XX:-UsePerfData"};
        if (!script.empty()) args.insert(args.end(), {"--script", script});
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, MORROWVANE_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = out[0];
    }
    ~Program() {
        kill();
        if (out_ >= 0) close(out_);
    }
    bool started() const { return pid_ > 0; }
    // The next trace line; false at the end of the output.
    bool readLine(std::string& line) {
        for (;;) {
            const size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return false;
            pending_.append(buffer, static_cast<size_t>(n));
        }
    }
    // Kills it if it still runs; answers its exit code, -1 when killed.
    int kill() {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    int wait() {
        std::string line;
        while (readLine(line)) {
        }
        int raw = 0;
        if (pid_ > 0) waitpid(pid_, &raw, 0);
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string pending_;
};

bool isSetting(const std::string& line, std::string& key, std::string& value) {
    const size_t kind = line.find(" setting ");
    if (kind == std::string::npos) return false;
    const std::string detail = line.substr(kind + 9);
    const size_t equals = detail.find('=');
    if (equals == std::string::npos) return false;
    key = detail.substr(0, equals);
    value = detail.substr(equals + 1);
    return true;
}

class StoredProgressKill : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morrowvane-kill-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string freshData(int run) {
        const std::string data = folder + "/data" + std::to_string(run);
        std::filesystem::create_directory(data);
        writeFile(data + "/settings.txt", kSave);
        return data;
    }
    static int runsWanted() {
        const char* runs = getenv("MORROWVANE_KILL_RUNS");
        return runs && atoi(runs) > 0 ? atoi(runs) : 300;
    }
    // Temporary files of the store's writes that a kill cut short.
    static std::vector<std::string> leftovers(const std::string& data) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("settings.txt.", 0) == 0) names.push_back(name);
        }
        return names;
    }

    std::string folder;
};

TEST_F(StoredProgressKill, EveryKillLeavesAWholeStateOfThePlay) {
    // The uninterrupted play gives the states a kill may leave: the save, then each write.
    Program reference(freshData(-1));
    ASSERT_TRUE(reference.started());
    const Clock::time_point start = Clock::now();
    std::vector<Stored> states(1);
    ASSERT_TRUE(parseStored(kSave, states[0]));
    std::string line, key, value;
    while (reference.readLine(line)) {
        if (!isSetting(line, key, value)) continue;
        states.push_back(states.back());
        states.back()[key] = value;
    }
    ASSERT_EQ(reference.wait(), 0);
    const double playSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_GE(states.size(), 8u) << "the play stores its progress";
    ASSERT_EQ(partlyStored(states.back()), "");

    std::mt19937 random(20240607);
    std::map<size_t, int> seen;
    const int runs = runsWanted();
    for (int run = 0; run < runs; ++run) {
        const std::string data = freshData(run);
        Program program(data);
        ASSERT_TRUE(program.started());
        // Half the kills at any moment of the play, half just after a chosen write began.
        if (run % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(
                std::uniform_real_distribution<double>(0, playSeconds)(random)));
        } else {
            int settingsToSee = std::uniform_int_distribution<int>(1, states.size() - 1)(random);
            while (settingsToSee > 0 && program.readLine(line)) {
                if (isSetting(line, key, value)) --settingsToSee;
            }
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        }
        program.kill();

        const std::string text = readFile(data + "/settings.txt");
        Stored stored;
        ASSERT_TRUE(parseStored(text, stored)) << "run " << run << ":\n" << text;
        size_t index = 0;
        while (index < states.size() && states[index] != stored) ++index;
        ASSERT_LT(index, states.size()) << "run " << run << " left a state of no write:\n" << text;
        ASSERT_EQ(partlyStored(stored), "") << "run " << run << ":\n" << text;
        ++seen[index];

        // Now and then the next launch: it sweeps what the kill left and reads the file.
        if (run % 10 == 0) {
            const std::string again = folder + "/again.txt";
            writeFile(again, "wait 0.1\n");
            Program next(data, again);
            ASSERT_EQ(next.wait(), 0) << "run " << run;
            EXPECT_EQ(leftovers(data), std::vector<std::string>{}) << "run " << run;
            Stored reread;
            EXPECT_TRUE(parseStored(readFile(data + "/settings.txt"), reread)) << "run " << run;
        }
        std::filesystem::remove_all(data);
    }
    std::ostringstream spread;
    for (const auto& [index, count] : seen) spread << " " << index << ":" << count;
    RecordProperty("states_seen", spread.str());
    EXPECT_GT(seen.count(0), 0u) << "no kill came before the first write:" << spread.str();
    EXPECT_GT(seen.count(states.size() - 1), 0u) << "no play ran to its end:" << spread.str();
    EXPECT_GE(seen.size(), 3u) << spread.str();
}

}  // namespace
