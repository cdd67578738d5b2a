/*
 * Guards the harness's touches with the rules of a script. Every touch first asks the harness
 * whether the chosen finger is down, then tests its points, and reaches the harness only when no
 * problem was found. The harness holds the up or down state; this class adds just the chosen
 * finger and the line of each finger's last press, which the messages name.
 */
#include "ScriptFingers.h"

#include <cstdio>

namespace host {

namespace {

std::string fingerName(int finger) { return "finger " + std::to_string(finger); }

}  // namespace

// Needs no finger state, so it is a free function that other code can use for a point of its own.
std::string checkInView(const lumen::Vec2& point) {
    if (Harness::isInView(point)) return "";
    const lumen::Rect view = Harness::viewBox();
    char text[160];
    snprintf(text, sizeof text, "the point (%g, %g) lies outside the view (%g, %g to %g, %g)",
             point.x, point.y, view.getMinX(), view.getMinY(), view.getMaxX(), view.getMaxY());
    return text;
}

std::string ScriptFingers::checkDown(const Harness& harness) const {
    if (harness.isFingerDown(chosen_)) return "";
    return fingerName(chosen_) + " is not down (press it first)";
}

// The line in the message comes from press(), the only method that records one.
std::string ScriptFingers::checkUp(const Harness& harness) const {
    if (!harness.isFingerDown(chosen_)) return "";
    return fingerName(chosen_) + " is already down (pressed on line " +
           std::to_string(pressLine_[chosen_]) + ")";
}

std::string ScriptFingers::press(Harness& harness, const lumen::Vec2& point, int line) {
    std::string problem = checkUp(harness);
    if (problem.empty()) problem = checkInView(point);
    if (!problem.empty()) return problem;
    // Recorded only once both checks have passed. A refused second press therefore keeps the line
    // of the press that still holds the finger down.
    pressLine_[chosen_] = line;
    harness.press(point, chosen_);
    return "";
}

// The finger is checked before the point, so a line with both mistakes reports the finger.
std::string ScriptFingers::move(Harness& harness, const lumen::Vec2& point) const {
    std::string problem = checkDown(harness);
    if (problem.empty()) problem = checkInView(point);
    if (problem.empty()) harness.move(point, chosen_);
    return problem;
}

std::string ScriptFingers::release(Harness& harness, const lumen::Vec2& point) const {
    std::string problem = checkDown(harness);
    if (problem.empty()) problem = checkInView(point);
    if (problem.empty()) harness.release(point, chosen_);
    return problem;
}

// Lifts the finger where the harness says it is, so there is no point from the script to check
// against the view.
std::string ScriptFingers::releaseHere(Harness& harness) const {
    const std::string problem = checkDown(harness);
    if (problem.empty()) harness.release(harness.fingerLocation(chosen_), chosen_);
    return problem;
}

// Tests all points before anything is played: a drag whose end lies outside the view is refused
// without pressing at its start. The loop stops at the first problem, so that one is reported.
std::string ScriptFingers::checkGesture(const Harness& harness,
                                        const std::vector<lumen::Vec2>& points) const {
    std::string problem = checkUp(harness);
    for (size_t i = 0; i < points.size() && problem.empty(); ++i) problem = checkInView(points[i]);
    return problem;
}

std::string ScriptFingers::tap(Harness& harness, const lumen::Vec2& point) const {
    const std::string problem = checkGesture(harness, {point});
    if (problem.empty()) harness.tap(point, chosen_);
    return problem;
}

std::string ScriptFingers::drag(Harness& harness, const lumen::Vec2& from, const lumen::Vec2& to,
                                float seconds) const {
    const std::string problem = checkGesture(harness, {from, to});
    if (problem.empty()) harness.drag(from, to, seconds, chosen_);
    return problem;
}

std::string ScriptFingers::hold(Harness& harness, const lumen::Vec2& point, float seconds) const {
    const std::string problem = checkGesture(harness, {point});
    if (problem.empty()) harness.hold(point, seconds, chosen_);
    return problem;
}

int ScriptFingers::lineOfFingerStillDown(const Harness& harness, int& finger) const {
    for (finger = 0; finger < Harness::kFingers; ++finger)
        if (harness.isFingerDown(finger)) return pressLine_[finger];
    return 0;
}

}  // namespace host
