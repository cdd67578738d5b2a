#pragma once
// Every bridge function that reaches Java, with the call the stand-in records, what it answers
// with the stand-ins' default device, and what it answers when the Java method is missing.
#include <functional>
#include <string>
#include <vector>

namespace bridge_test {

struct CallCase {
    std::string function;
    // Calls the function; its result as text ("" for void).
    std::function<std::string()> call;
    std::string record;
    std::string result;
    std::string missingResult;
};

const std::vector<CallCase>& callTable();

// The Java method name of a recorded call ("onSceneEnter(7)" gives "onSceneEnter").
std::string methodOf(const std::string& record);

}  // namespace bridge_test
