#include "ScriptRunner.h"

namespace host {

// Filled in with the bridge's stand-ins.
void registerDeviceCommands(ScriptRunner&) {}

}  // namespace host
