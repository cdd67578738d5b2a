// The whole game as its walkthrough plays it, from a fresh install to the ending: how many
// seconds of game time the host plays per second of wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Harness.h"
#include "ScriptRunner.h"

namespace {

void BM_WholeGameWalkthrough(benchmark::State& state) {
    std::string script, error;
    if (!host::readScriptFile(MORROWVANE_SOURCE_DIR "/tests/walkthroughs/whole_game.txt", script,
                              error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::HarnessOptions options;
        options.startJvm = true;  // the compass and the clock come from the Java side
        auto harness = std::make_unique<host::Harness>(options);
        host::ScriptRunner runner(*harness);
        host::registerDeviceCommands(runner);
        state.ResumeTiming();
        harness->launch();
        const bool played = runner.run(script, error);
        gameSeconds += harness->now();
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
        if (!played) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGameWalkthrough)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
