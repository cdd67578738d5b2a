#pragma once
// Starts the one Java VM of the process with the Java stand-ins on its class path and hands it
// to the engine's JNI support. A process can start only one VM; later calls reuse it. The VM's
// library is loaded by the first call, so a process that starts no VM never loads it.
#include <string>
#include <vector>

namespace host {

// Answers whether a VM is running afterwards.
bool startJavaVm(const std::vector<std::string>& options);
bool isJavaVmRunning();

}  // namespace host
