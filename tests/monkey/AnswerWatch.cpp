/*
 * Two listeners at opposite ends of the priority range count touches, and each check compares the
 * counts to learn whether something between them claimed one. A claimed touch, a changed scene or
 * a visible enabled button restarts the silence clock; otherwise the check reports once the
 * silence exceeds the patience.
 */
#include "AnswerWatch.h"

#include <climits>
#include <cstdio>

#include "Harness.h"

namespace monkey {

namespace {

lumen::TouchOneByOneListener* countingListener(long& count, int priority) {
    auto* listener = lumen::TouchOneByOneListener::create();
    // The counter is held by reference, so the listener must be removed before the owner of the
    // count goes away. Answering false leaves the touch to the listeners after it.
    listener->onTouchBegan = [&count](lumen::Touch*, lumen::Event*) {
        ++count;
        return false;
    };
    lumen::Director::getInstance()->getEventHub()->addListenerWithFixedPriority(listener, priority);
    listener->retain();
    return listener;
}

}  // namespace

AnswerWatch::AnswerWatch(const host::Harness& harness, double patience)
    : harness_(harness), patience_(patience) {
    first_ = countingListener(began_, INT_MIN);
    last_ = countingListener(unclaimed_, INT_MAX);
    scene_ = harness_.scene();
    lastAnswer_ = harness_.now();
}

AnswerWatch::~AnswerWatch() {
    lumen::EventHub* hub = lumen::Director::getInstance()->getEventHub();
    for (lumen::TouchOneByOneListener* listener : {first_, last_}) {
        hub->removeListener(listener);
        listener->release();
    }
}

bool AnswerWatch::showsEnabledButton() const {
    bool found = false;
    harness_.visitAll([&](lumen::Node* node) {
        const auto* item = dynamic_cast<const lumen::MenuItem*>(node);
        // The visit goes on after a match, so an earlier find must return here or a later item
        // could overwrite it with false.
        if (found || !item || !item->isEnabled() || !host::Harness::isVisibleUpTheTree(item))
            return;
        const auto* menu = dynamic_cast<const lumen::Menu*>(item->getParent());
        found = menu && menu->isEnabled() && menu->isRunning();
    });
    return found;
}

std::string AnswerWatch::check() {
    // With 5 touches begun and 3 seen by the last listener, 2 were claimed on the way. Both counts
    // restart at 0, so each check judges just the touches since the one before.
    const bool claimed = began_ > unclaimed_;
    began_ = unclaimed_ = 0;
    const lumen::Scene* scene = harness_.scene();
    if (claimed || scene != scene_ || showsEnabledButton()) {
        scene_ = scene;
        lastAnswer_ = harness_.now();
        return "";
    }
    const double silent = harness_.now() - lastAnswer_;
    // Silence of exactly the patience still passes. After a report the clock is not restarted, so
    // the next check reports a longer silence unless the game has answered.
    if (silent <= patience_) return "";
    char text[160];
    snprintf(text, sizeof text,
             "the game stopped answering: no new scene, no enabled button and no claimed touch "
             "for %.1f s on %s",
             silent, host::Harness::screenName(scene).c_str());
    return text;
}

}  // namespace monkey
