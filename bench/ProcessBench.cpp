// Whole processes, as a user sees them with `time`: the plain creation of the Java VM beside
// the host program's runs with it (to the title's first frame, the whole-game walkthrough) and
// without it (its help).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// The exit code, or -1 where the program could not be run or did not exit.
int runQuietly(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_Process(benchmark::State& state, std::vector<std::string> arguments) {
    for (auto _ : state) {
        const int code = runQuietly(arguments);
        if (code != 0) {
            state.SkipWithError((arguments[0] + " ended with " + std::to_string(code)).c_str());
            return;
        }
    }
}

BENCHMARK_CAPTURE(BM_Process, CreateJavaVm, {MORROWVANE_CREATE_JAVA_VM})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, ToFirstTitleFrame, {MORROWVANE_PROGRAM, "--script", "/dev/null"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, WholeGameWalkthrough,
                  {MORROWVANE_PROGRAM, "--script",
                   MORROWVANE_SOURCE_DIR "/tests/walkthroughs/whole_game.txt"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, Help, {MORROWVANE_PROGRAM, "--help"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
