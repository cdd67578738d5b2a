#pragma once
// A test process can start only one Java VM, so the cases that need a VM of their own (another
// class path, checked JNI) run in a child: this same binary with one test selected.
#include <string>
#include <utility>
#include <vector>

namespace bridge_test {

struct ChildResult {
    int exitCode = -1;
    // Standard output and error together.
    std::string output;
};

// Runs this test binary with the gtest filter and the extra environment.
ChildResult runChild(const std::string& filter,
                     const std::vector<std::pair<std::string, std::string>>& environment);

// The role this process was started in ("" in the parent).
std::string childRole();
constexpr const char* kRoleVariable = "MORROWVANE_BRIDGE_CHILD";

// The JDK's javac, found next to the Java VM library this binary runs.
std::string javacPath();

}  // namespace bridge_test
