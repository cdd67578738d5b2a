/*
 * Takes a snapshot of the stored stage states, panels and play count when built, then a fresh one
 * at each check, and puts every value that went back into one message. The fresh snapshot becomes
 * the baseline for the next check, so a drop is measured between neighbouring checks and not from
 * the start. The save has to be in place before the watch is built, or the first baseline misses
 * it.
 */
#include "ProgressWatch.h"

#include "core/PrivateUserDefault.h"

namespace monkey {

namespace {
constexpr int kStages = 10;
constexpr int kPanels = 10;
}  // namespace

ProgressWatch::ProgressWatch() : last_(read()) {}

ProgressWatch::Reading ProgressWatch::read() {
    Reading reading;
    for (int stage = 1; stage <= kStages; ++stage)
        reading.stages.push_back(PrivateUserDefault::getIsClearStage(stage));
    for (int panel = 1; panel <= kPanels; ++panel)
        reading.panels.push_back(PrivateUserDefault::getIsExistsPanel(panel));
    reading.playCount = PrivateUserDefault::getPlayCount();
    return reading;
}

std::string ProgressWatch::check() {
    const Reading now = read();
    std::string problem;
    for (int i = 0; i < kStages; ++i) {
        // Slot i holds stage i + 1, so stage 4 is compared at i = 3.
        if (now.stages[i] < last_.stages[i])
            problem += "stage " + std::to_string(i + 1) + " went from state " +
                       std::to_string(last_.stages[i]) + " to " + std::to_string(now.stages[i]) +
                       "; ";
    }
    for (int i = 0; i < kPanels; ++i) {
        if (last_.panels[i] && !now.panels[i])
            problem += "panel " + std::to_string(i + 1) + " was lost; ";
    }
    if (now.playCount < last_.playCount)
        problem += "the play count fell from " + std::to_string(last_.playCount) + " to " +
                   std::to_string(now.playCount) + "; ";
    // Moved on even when something fell, so one loss is reported once and not again at every later
    // check.
    last_ = now;
    return problem;
}

}  // namespace monkey
