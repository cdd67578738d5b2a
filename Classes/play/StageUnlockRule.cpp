#include "play/StageUnlockRule.h"

#include "SettingsBatch.h"
#include "core/GameConstants.h"
#include "core/PrivateUserDefault.h"

void StageUnlockRule::apply(int current, bool cleared) {
    if (current > kLastStage) return;
    // The cleared count only opens stages when it is exactly 2, 4 or 9: a kill between the
    // stage's own write and the openings would lock the rest for good.
    const lumen::SettingsBatch oneWrite;
    int clearedCount = 0;
    for (int j = 1; j <= kLastStage; ++j) {
        if (PrivateUserDefault::getIsClearStage(j) == StageState::Cleared) {
            ++clearedCount;
        } else if (j == current && cleared) {
            PrivateUserDefault::setIsClearStage(current, StageState::Cleared);
            ++clearedCount;
        }
    }
    const int lastOpened = lastOpenedAt(clearedCount);
    if (lastOpened == 0) return;
    for (int j = 1; j <= lastOpened; ++j) {
        if (j == current || PrivateUserDefault::getIsClearStage(j) == StageState::Cleared) continue;
        PrivateUserDefault::setIsClearStage(j, StageState::Unlocked);
    }
}

int StageUnlockRule::lastOpenedAt(int clearedCount) {
    switch (clearedCount) {
        case 2:
            return 6;
        case 4:
            return 9;
        case 9:
            return kLastStage;
        default:
            return 0;
    }
}
