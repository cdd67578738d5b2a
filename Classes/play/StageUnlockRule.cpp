#include "StageUnlockRule.h"

#include "PrivateUserDefault.h"

namespace {
constexpr int kLastStage = 10;
}

void StageUnlockRule::apply(int current, bool cleared) {
    if (current > kLastStage) return;
    int clearedCount = 0;
    for (int j = 1; j <= kLastStage; ++j) {
        if (PrivateUserDefault::getIsClearStage(j) == StageState::Cleared) {
            ++clearedCount;
        } else if (j == current && cleared) {
            PrivateUserDefault::setIsClearStage(current, StageState::Cleared);
            ++clearedCount;
        }
    }
    int lastOpened = 0;
    switch (clearedCount) {
        case 2: lastOpened = 6; break;
        case 4: lastOpened = 9; break;
        case 9: lastOpened = kLastStage; break;
        default: return;
    }
    for (int j = 1; j <= lastOpened; ++j) {
        if (j == current || PrivateUserDefault::getIsClearStage(j) == StageState::Cleared) continue;
        PrivateUserDefault::setIsClearStage(j, StageState::Unlocked);
    }
}
