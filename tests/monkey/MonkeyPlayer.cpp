/*
 * Each call writes the next command of a random play as text and leaves carrying it out to the
 * caller. The state decides first: the command after "background" is "foreground", and a finger
 * already down is moved, rested or lifted. Otherwise weighted draws choose among touches, waits,
 * device readings and callbacks, with touch targets taken from the nodes now in the game or from
 * arbitrary points. The draws share one seeded generator, so the same build repeats a play for a
 * seed as long as the game is in the same state at each call; an added or removed draw changes
 * what follows.
 */
#include "MonkeyPlayer.h"

#include <algorithm>
#include <cstdio>

#include "Harness.h"
#include "ScriptRunner.h"
#include "objects/ItemSprite.h"
#include "objects/ObjectSprite.h"

namespace monkey {

namespace {

std::string at(const char* command, const lumen::Vec2& p) {
    return std::string(command) + " " + number(p.x) + " " + number(p.y);
}

// The edges count as on the screen, so points that ontoScreen has clamped to an edge pass too.
bool onScreen(const lumen::Vec2& p, const lumen::Size& screen) {
    return p.x >= 0.f && p.y >= 0.f && p.x <= screen.width && p.y <= screen.height;
}

// A finger stays on the glass: the host refuses touches outside the view.
lumen::Vec2 ontoScreen(const lumen::Vec2& p) {
    const lumen::Size screen = lumen::Director::getInstance()->getVisibleSize();
    return lumen::Vec2(std::clamp(p.x, 0.f, screen.width), std::clamp(p.y, 0.f, screen.height));
}

}  // namespace

// Two decimals keep the shortest durations used here, such as 0.02, from turning into zero.
std::string number(float value) {
    char text[32];
    snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

MonkeyPlayer::MonkeyPlayer(const host::Harness& harness, uint32_t seed)
    : harness_(harness), random_(seed) {}

float MonkeyPlayer::between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// Gives 0 to count - 1. The count must be at least 1, because the distribution needs a range that
// is not reversed.
int MonkeyPlayer::upTo(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

bool MonkeyPlayer::chance(double p) { return std::bernoulli_distribution(p)(random_); }

lumen::Vec2 MonkeyPlayer::anyPoint() {
    const lumen::Size screen = lumen::Director::getInstance()->getVisibleSize();
    return lumen::Vec2(between(0.f, screen.width), between(0.f, screen.height));
}

// With no candidates it falls back to any point, which also keeps upTo from being called with 0.
lumen::Vec2 MonkeyPlayer::pick(const std::vector<lumen::Vec2>& points) {
    return points.empty() ? anyPoint() : points[upTo(static_cast<int>(points.size()))];
}

// Mostly at something that may answer, now and then anywhere.
lumen::Vec2 MonkeyPlayer::aim() {
    // Draws 0 to 3 aim at a button, 4 to 7 at a thing in the room, and 8 and 9 anywhere. Empty
    // lists raise the share of arbitrary points above 20%.
    const int choice = upTo(10);
    if (choice < 4) return pick(enabledButtons());
    if (choice < 8) return pick(roomThings());
    return anyPoint();
}

std::vector<lumen::Vec2> MonkeyPlayer::enabledButtons() const {
    const lumen::Size screen = lumen::Director::getInstance()->getVisibleSize();
    std::vector<lumen::Vec2> found;
    harness_.visitAll([&](lumen::Node* node) {
        const auto* item = dynamic_cast<const lumen::MenuItem*>(node);
        if (!item || !item->isEnabled() || !host::Harness::isVisibleUpTheTree(item)) return;
        // An item counts only as a direct child of an enabled menu, since a disabled menu can hold
        // items that are themselves enabled.
        const auto* menu = dynamic_cast<const lumen::Menu*>(item->getParent());
        if (!menu || !menu->isEnabled()) return;
        const lumen::Vec2 centre = host::Harness::worldCentre(item);
        // The centre is where the touch will go, so an item whose centre lies off the screen is
        // left out even if part of it shows.
        if (onScreen(centre, screen)) found.push_back(centre);
    });
    return found;
}

std::vector<lumen::Vec2> MonkeyPlayer::roomThings() const {
    const lumen::Size screen = lumen::Director::getInstance()->getVisibleSize();
    std::vector<lumen::Vec2> found;
    harness_.visitAll([&](lumen::Node* node) {
        if (!dynamic_cast<ObjectSprite*>(node) && !dynamic_cast<ItemSprite*>(node)) return;
        if (!host::Harness::isVisibleUpTheTree(node)) return;
        const lumen::Vec2 centre = host::Harness::worldCentre(node);
        if (onScreen(centre, screen)) found.push_back(centre);
    });
    return found;
}

std::string MonkeyPlayer::nextCommand() {
    // This comes before the other choices so that no touch, wait or reading is issued between
    // "background" and "foreground".
    if (inBackground_) {
        inBackground_ = false;
        return "foreground";
    }
    // Tested ahead of the draw, so no second touch starts while one is down, and "background" is
    // not chosen then either.
    if (harness_.isFingerDown()) return fingerDownCommand();
    // The limits are cumulative: 62% touches, 18% waits, 13% device readings, 5% callbacks and the
    // remaining 2% the background.
    const int choice = upTo(100);
    if (choice < 62) return touchCommand();
    if (choice < 80) return waitCommand();
    if (choice < 93) return deviceCommand();
    if (choice < 98) return callbackCommand();
    inBackground_ = true;
    return "background";
}

std::string MonkeyPlayer::touchCommand() {
    const int choice = upTo(100);
    if (choice < 55) return at("tap", aim());
    if (choice < 75) {
        // Pulls, flings and items dragged onto objects.
        const lumen::Vec2 from = aim();
        // Half the drags end at a second target, the others within 120 of the start on each axis.
        // From x = 50, an offset of -120 gives -70, which is clamped to 0.
        const lumen::Vec2 to =
            chance(0.5)
                ? aim()
                : ontoScreen(from + lumen::Vec2(between(-120.f, 120.f), between(-120.f, 120.f)));
        return "drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " +
               number(to.y) + " " + number(between(0.02f, 1.2f));
    }
    // A press has no release of its own; while the finger stays down, later calls go through
    // fingerDownCommand.
    if (choice < 85) return at("press", aim());
    // A drag that ends where it began holds the finger still. One in five of these holds lasts
    // between 2.5 and 8.
    const lumen::Vec2 p = aim();
    return "drag " + number(p.x) + " " + number(p.y) + " " + number(p.x) + " " + number(p.y) + " " +
           number(chance(0.8) ? between(0.2f, 2.5f) : between(2.5f, 8.f));
}

// A finger is down: it moves, rests or lifts.
std::string MonkeyPlayer::fingerDownCommand() {
    // 40% moves, 30% rests, 20% lifts where the finger is and 10% lifts at an arbitrary point. The
    // rests leave time for the game to react to a held finger.
    const int choice = upTo(10);
    if (choice < 4) {
        const lumen::Vec2 p =
            chance(0.5) ? ontoScreen(harness_.fingerLocation() +
                                     lumen::Vec2(between(-40.f, 40.f), between(-40.f, 40.f)))
                        : aim();
        return at("move", p);
    }
    if (choice < 7) return "wait " + number(between(0.02f, 3.5f));
    if (choice < 9) return "release-here";
    return at("release", anyPoint());
}

std::string MonkeyPlayer::waitCommand() {
    // 85% of the waits are short, split evenly between 1 to 5 single frames and a stretch of up to
    // 2 seconds.
    if (chance(0.85))
        return chance(0.5) ? "frame " + std::to_string(1 + upTo(5))
                           : "wait " + number(between(0.05f, 2.f));
    // Long enough for countdowns, fuses and endings to run out.
    return "wait " + number(between(2.f, 25.f));
}

std::string MonkeyPlayer::deviceCommand() {
    // Tilt, heading and microphone have two of the ten draws each; the hour, each pair of flags
    // and the video type have one.
    switch (upTo(10)) {
        case 0:
        case 1: {
            // Tilts, the phone upside down among them.
            const bool upsideDown = chance(0.4);
            // The ordinary range also reaches above 0.5, a quarter of the time, so about 55% of
            // the tilts have such a y: 0.4 + 0.6 x 0.25.
            const float y = upsideDown ? between(0.5f, 1.f) : between(-1.f, 1.f);
            return "accel " + number(between(-1.f, 1.f)) + " " + number(y) + " " +
                   number(between(-1.f, 1.f));
        }
        case 2:
        case 3:
            // The upper limit keeps the two-decimal text from rounding up to 360.00.
            return "heading " + number(between(0.f, 359.99f));
        case 4:
        case 5:
            return "mic " + number(chance(0.7) ? between(0.f, 1.9f) : between(1.9f, 4.f));
        case 6:
            return "hour " + std::to_string(upTo(24));
        case 7:
            return std::string(chance(0.5) ? "connected " : "video-ready ") +
                   (chance(0.75) ? "1" : "0");
        case 8:
            return std::string(chance(0.5) ? "video-started " : "mic-permission ") +
                   (chance(0.75) ? "1" : "0");
        default:
            return std::string("video-type ") + (chance(0.8) ? "S" : "X");
    }
}

std::string MonkeyPlayer::callbackCommand() {
    // The index is drawn from the table's own count, so a callback added to the table is played
    // without a change here.
    const std::string name = host::kJavaCallbacks[upTo(host::kJavaCallbackCount)];
    // Only callbacks that take a value get a 1 or 0 after the name, with 1 in 60% of the draws.
    if (!host::javaCallbackTakesValue(name)) return "java-callback " + name;
    return "java-callback " + name + (chance(0.6) ? " 1" : " 0");
}

}  // namespace monkey
