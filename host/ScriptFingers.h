#pragma once
// The fingers of a script as a player's fingers: touches land only inside the view, a finger
// moves and lifts only while it is down and goes down only while it is up. The touch commands
// use the finger chosen last (0 at the start).
#include <string>
#include <vector>

#include "Harness.h"

namespace host {

class ScriptFingers {
public:
    void choose(int finger) { chosen_ = finger; }
    int chosen() const { return chosen_; }

    // Each answers "" when the touch happened, otherwise why no finger could make it.
    std::string press(Harness& harness, const lumen::Vec2& point, int line);
    std::string move(Harness& harness, const lumen::Vec2& point) const;
    std::string release(Harness& harness, const lumen::Vec2& point) const;
    std::string releaseHere(Harness& harness) const;
    // Gestures that press and lift the chosen finger, as the harness plays them.
    std::string tap(Harness& harness, const lumen::Vec2& point) const;
    std::string drag(Harness& harness, const lumen::Vec2& from, const lumen::Vec2& to,
                     float seconds) const;
    std::string hold(Harness& harness, const lumen::Vec2& point, float seconds) const;

    // The line of the press of a finger still down (0 when every finger is up).
    int lineOfFingerStillDown(const Harness& harness, int& finger) const;

private:
    std::string checkDown(const Harness& harness) const;
    // "" when the chosen finger is up and every point lies inside the view.
    std::string checkGesture(const Harness& harness, const std::vector<lumen::Vec2>& points) const;
    std::string checkUp(const Harness& harness) const;

    int chosen_ = 0;
    int pressLine_[Harness::kFingers] = {};
};

// "" when the point lies inside the view, otherwise the reason.
std::string checkInView(const lumen::Vec2& point);

}  // namespace host
