#include "PhoneFrameReporter.h"

#include <cstdio>
#include <string>

namespace bench {

benchmark::Counter percentOfPhoneFrame() {
    return benchmark::Counter(1.f / 60.f / 100.f, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

namespace {

// The coefficient of variation's row keeps the library's own "%" form.
bool isPercentageAggregate(const benchmark::BenchmarkReporter::Run& run) {
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate &&
           run.aggregate_unit == benchmark::kPercentage;
}

}  // namespace

void PhoneFrameReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        const auto counter = run.counters.find(kPercentOfPhoneFrame);
        if (counter == run.counters.end() || isPercentageAggregate(run)) continue;
        // The label is printed as it is, after the counters.
        char text[64];
        snprintf(text, sizeof text, "%s=%.3g", kPercentOfPhoneFrame, counter->second.value);
        run.report_label += run.report_label.empty() ? text : std::string(" ") + text;
        run.counters.erase(counter);
    }
    ConsoleReporter::ReportRuns(shown);
}

}  // namespace bench
