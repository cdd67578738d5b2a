#include "GameReset.h"

#include "GameViewHelper.h"
#include "SoundManager.h"
#include "StageManager.h"

namespace host {

// What a new process would start with: no sound object (the mute flags are read again), a fresh
// run state and no cached layout factors.
void resetGameSingletons() {
    SoundManager::destroyInstance();
    StageManager::destroyInstance();
    GameViewHelper::resetCaches();
}

}  // namespace host
