/*
 * Creates the shared run state on first request; after destroyInstance the next request starts
 * from defaults.
 */
#include "core/StageManager.h"

namespace {
StageManager* instance = nullptr;
}

StageManager::StageManager() = default;

StageManager* StageManager::getInstance() {
    if (!instance) instance = new StageManager();
    return instance;
}

void StageManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}
