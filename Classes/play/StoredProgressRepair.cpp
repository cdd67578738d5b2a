#include "StoredProgressRepair.h"

#include <algorithm>

#include "GameConstants.h"
#include "PrivateUserDefault.h"
#include "SettingsBatch.h"
#include "StageUnlockRule.h"

int StoredProgressRepair::lastOpenedStage() {
    int cleared = 0;
    for (int stage = 1; stage <= kLastStage; ++stage) {
        if (PrivateUserDefault::getIsClearStage(stage) == StageState::Cleared) ++cleared;
    }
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
        if (PrivateUserDefault::getIsClearStage(stage) < StageState::Unlocked)
            PrivateUserDefault::setIsClearStage(stage, StageState::Unlocked);
    }
}
