#include "StoredProgressRepair.h"

#include <algorithm>

#include "PrivateUserDefault.h"
#include "SettingsBatch.h"

namespace {

constexpr int kLastStage = 10;
constexpr int kFirstLaunchStages = 3;

// A count of cleared stages and the last stage the unlock rule opens when it is reached.
struct Opening {
    int cleared;
    int lastOpened;
};
constexpr Opening kOpenings[] = {{2, 6}, {4, 9}, {9, kLastStage}};

}  // namespace

int StoredProgressRepair::lastOpenedStage() {
    int cleared = 0;
    for (int stage = 1; stage <= kLastStage; ++stage) {
        if (PrivateUserDefault::getIsClearStage(stage) == StageState::Cleared) ++cleared;
    }
    int last = PrivateUserDefault::getValue("Quendrel_FirstTime", 0) != 0 ? kFirstLaunchStages : 0;
    for (const Opening& opening : kOpenings) {
        if (cleared >= opening.cleared) last = std::max(last, opening.lastOpened);
    }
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
