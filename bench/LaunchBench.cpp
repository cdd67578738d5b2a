// From the application's launch (view, search paths, preloaded sounds and sprite sheets) to the
// title's first frame, on a fresh install.
#include <benchmark/benchmark.h>

#include <memory>

#include "Harness.h"
#include "Lumen.h"

namespace {

void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<host::Harness>();
        state.ResumeTiming();
        harness->launch();  // ends with the first frame
        benchmark::DoNotOptimize(harness->scene());
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstTitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
