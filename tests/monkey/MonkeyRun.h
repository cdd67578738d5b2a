#pragma once
// One run of the random player: a stored save, the program launched with the Java side, a
// way in to the chosen screen, then random commands for a stretch of game time while the
// watches look for a stuck game, for stored progress going back and, after every command, for a
// settings file that does not hold what the game stored.
#include <cstdint>
#include <deque>
#include <string>

namespace monkey {

// Where a run begins.
enum class Start { FreshInstall, Title, Stage };

struct MonkeyPlan {
    uint32_t seed = 1;
    double gameSeconds = 180.0;
    Start start = Start::Title;
    int stage = 1;  // with Start::Stage
};

// The start a seed plays: a fresh install, the title, or one of the ten stages.
MonkeyPlan planForSeed(uint32_t seed, double gameSeconds);
std::string describe(const MonkeyPlan& plan);

class MonkeyRun {
public:
    explicit MonkeyRun(const MonkeyPlan& plan);
    // "" when the game stood the whole run; otherwise the fault and the last commands.
    std::string play();

private:
    std::string savedSettings() const;
    std::string wayIn() const;
    std::string failure(const std::string& problem) const;
    void remember(const std::string& command);

    const MonkeyPlan plan_;
    std::deque<std::string> recent_;
    long commandCount_ = 0;
};

}  // namespace monkey
