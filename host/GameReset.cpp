#include "GameReset.h"

#include "core/GameViewHelper.h"
#include "core/SoundManager.h"
#include "core/StageManager.h"
#include "platform/WindowSizeRecord.h"

namespace host {

// What a new process would start with: no sound object (the mute flags are read again), a fresh
// run state, no cached layout factors and no published window size.
void resetGameSingletons() {
    SoundManager::destroyInstance();
    StageManager::destroyInstance();
    GameViewHelper::resetCaches();
    WindowSizeRecord::record(0.f, 0.f);
}

}  // namespace host
