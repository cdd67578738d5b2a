#pragma once
// A random player: picks the next host script line from what the screen shows now (buttons,
// room objects, items) and a seeded stream of random numbers, so a seed replays exactly.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Lumen.h"

namespace host {
class Harness;
}

namespace monkey {

class MonkeyPlayer {
public:
    MonkeyPlayer(const host::Harness& harness, uint32_t seed);

    // One script line (a command the host runner knows, device commands included).
    std::string nextCommand();

private:
    // Centres of what a player would aim at.
    std::vector<lumen::Vec2> enabledButtons() const;
    std::vector<lumen::Vec2> roomThings() const;

    std::string touchCommand();
    std::string fingerDownCommand();
    std::string deviceCommand();
    std::string callbackCommand();
    std::string waitCommand();

    lumen::Vec2 anyPoint();
    lumen::Vec2 pick(const std::vector<lumen::Vec2>& points);
    lumen::Vec2 aim();
    float between(float low, float high);
    int upTo(int count);
    bool chance(double p);

    const host::Harness& harness_;
    std::mt19937 random_;
    // A background is always followed by a foreground, or the game stops by design.
    bool inBackground_ = false;
};

// "%.2f", with a dot whatever the locale.
std::string number(float value);

}  // namespace monkey
