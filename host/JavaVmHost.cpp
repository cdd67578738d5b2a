#include "JavaVmHost.h"

namespace host {

// Filled in with the bridge.
bool startJavaVm(const std::vector<std::string>&) { return false; }
bool isJavaVmRunning() { return false; }

}  // namespace host
