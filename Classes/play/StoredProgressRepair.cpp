/*
 * Works out from the stored states how far the stages must be open, then raises the ones below
 * that mark in one batch.
 */
#include "play/StoredProgressRepair.h"

#include <algorithm>

#include "SettingsBatch.h"
#include "core/GameConstants.h"
#include "core/PrivateUserDefault.h"
#include "play/StageUnlockRule.h"

int StoredProgressRepair::lastOpenedStage() {
    int cleared = 0;
    for (int stage = 1; stage <= kLastStage; ++stage) {
        if (PrivateUserDefault::getIsClearStage(stage) == StageState::Cleared) ++cleared;
    }
    // Asking for the stored count alone is not enough: with 5 cleared, lastOpenedAt(5) is 0, but
    // counts 2 and 4 gave 6 and 9, so the result is 9.
    int last = PrivateUserDefault::getValue("Quendrel_FirstTime", 0) != 0 ? kFirstLaunchStages : 0;
    // Every count on the way to the stored one has opened its stages.
    for (int count = 1; count <= cleared; ++count)
        last = std::max(last, StageUnlockRule::lastOpenedAt(count));
    return last;
}

void StoredProgressRepair::apply() {
    const lumen::SettingsBatch oneWrite;
    const int last = lastOpenedStage();
    for (int stage = 1; stage <= last; ++stage) {
        // Relies on the order of the StageState values: Cleared must not compare below Unlocked.
        if (PrivateUserDefault::getIsClearStage(stage) < StageState::Unlocked)
            PrivateUserDefault::setIsClearStage(stage, StageState::Unlocked);
    }
}
