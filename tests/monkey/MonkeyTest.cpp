// The random player over every start. Each run prints its seed; README.md beside this file says
// how to replay one (MORROWVANE_MONKEY_SEED) and how to play long (MORROWVANE_MONKEY_RUNS,
// MORROWVANE_MONKEY_SECONDS).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MonkeyRun.h"

namespace {

// Each start three times (a fresh install, the title, every stage), twenty minutes each.
constexpr uint32_t kFirstSeed = 1;
constexpr int kRuns = 36;
constexpr double kGameSeconds = 1200.0;

long fromEnvironment(const char* name, long fallback) {
    const char* text = getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    return *end == '\0' && value >= 0 ? value : fallback;
}

std::vector<monkey::MonkeyPlan> plans() {
    const long first = fromEnvironment("MORROWVANE_MONKEY_SEED", kFirstSeed);
    const bool oneSeed = getenv("MORROWVANE_MONKEY_SEED") && !getenv("MORROWVANE_MONKEY_RUNS");
    const long runs = oneSeed ? 1 : fromEnvironment("MORROWVANE_MONKEY_RUNS", kRuns);
    const double seconds =
        static_cast<double>(fromEnvironment("MORROWVANE_MONKEY_SECONDS", kGameSeconds));
    std::vector<monkey::MonkeyPlan> list;
    for (long i = 0; i < runs; ++i)
        list.push_back(monkey::planForSeed(static_cast<uint32_t>(first + i), seconds));
    return list;
}

class Monkey : public ::testing::TestWithParam<monkey::MonkeyPlan> {};

TEST_P(Monkey, PlaysWithoutFault) {
    printf("monkey: %s\n", monkey::describe(GetParam()).c_str());
    fflush(stdout);
    monkey::MonkeyRun run(GetParam());
    EXPECT_EQ(run.play(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(plans()),
                         [](const ::testing::TestParamInfo<monkey::MonkeyPlan>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

// Seeds that once found a fault, replayed as they found it.
struct FoundFault {
    uint32_t seed;
    double gameSeconds;
    const char* fault;
};

const FoundFault kFoundFaults[] = {
    {10, 1800, "the end chunk of a captured picture (the share image) had a wrong checksum"},
};

class MonkeyReplay : public ::testing::TestWithParam<FoundFault> {};

TEST_P(MonkeyReplay, SeedThatFoundAFaultPlaysWithoutIt) {
    const FoundFault& found = GetParam();
    monkey::MonkeyRun run(monkey::planForSeed(found.seed, found.gameSeconds));
    EXPECT_EQ(run.play(), "") << "once: " << found.fault;
}

INSTANTIATE_TEST_SUITE_P(FoundFaults, MonkeyReplay, ::testing::ValuesIn(kFoundFaults),
                         [](const ::testing::TestParamInfo<FoundFault>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
