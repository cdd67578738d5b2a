#include "GameReset.h"

namespace host {

// Filled in with the game's core.
void resetGameSingletons() {}

}  // namespace host
