#pragma once
// The console's report of the benchmarks, with each frame's share of a phone's frame as a plain
// percentage: the library's own console shows a rate's inverse as a time ("721.95us").
#include <benchmark/benchmark.h>

#include <vector>

namespace bench {

constexpr char kPercentOfPhoneFrame[] = "percent_of_phone_frame";

// The share of a 60 Hz phone frame (16.7 ms) that one iteration takes, in percent.
benchmark::Counter percentOfPhoneFrame();

class PhoneFrameReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
};

}  // namespace bench
