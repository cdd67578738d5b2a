#pragma once

namespace host {

// Drops the game's process-wide singletons so that the next harness starts as a fresh process.
void resetGameSingletons();

}  // namespace host
