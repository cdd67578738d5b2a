// The benchmark program: the library's own main, but the console's report is ours.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "PhoneFrameReporter.h"

namespace {

// Another format (JSON, CSV) is the library's own, numbers plain already.
bool reportsToConsole(int argc, char** argv) {
    const char* const option = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], option, strlen(option)) == 0)
            return strcmp(argv[i] + strlen(option), "console") == 0;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool console = reportsToConsole(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::PhoneFrameReporter reporter(isatty(fileno(stdout))
                                           ? benchmark::ConsoleReporter::OO_Color
                                           : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(console ? &reporter : nullptr);
    benchmark::Shutdown();
    return 0;
}
