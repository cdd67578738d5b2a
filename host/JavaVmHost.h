#pragma once
// Starts the one Java VM of the process with the Java stand-ins on its class path and hands it
// to the engine's JNI support. A process can start only one VM; later calls reuse it.
#include <string>
#include <vector>

namespace host {

// Answers whether a VM is running afterwards.
bool startJavaVm(const std::vector<std::string>& options);
bool isJavaVmRunning();

}  // namespace host
