/*
 * Each action does its whole work in update and ignores the progress value. The ones that change a
 * node do nothing without a target. A clone is built from the stored parameters alone, so it
 * carries over neither the target nor any progress.
 */
#include "InstantActions.h"

#include "Node.h"

namespace lumen {

CallFunc* CallFunc::create(const std::function<void()>& callback) {
    return finishCreate(new CallFunc(callback), true);
}

// The copy keeps the callable alive should the callback release this action.
void CallFunc::update(float) {
    if (!callback_) return;
    const std::function<void()> callback = callback_;
    callback();
}

FiniteTimeAction* CallFunc::clone() const { return CallFunc::create(callback_); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& callback) {
    return finishCreate(new CallFuncN(callback), true);
}

void CallFuncN::update(float) {
    if (!callback_) return;
    // Copied for the same reason as in CallFunc: the callback receives the node and may cause this
    // action's release while it runs.
    const std::function<void(Node*)> callback = callback_;
    // The target is passed on unchecked, so the callback can receive null.
    callback(target_);
}

FiniteTimeAction* CallFuncN::clone() const { return CallFuncN::create(callback_); }

Show* Show::create() { return finishCreate(new Show(), true); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
FiniteTimeAction* Show::clone() const { return Show::create(); }

Hide* Hide::create() { return finishCreate(new Hide(), true); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
FiniteTimeAction* Hide::clone() const { return Hide::create(); }

Place* Place::create(const Vec2& position) { return finishCreate(new Place(position), true); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
FiniteTimeAction* Place::clone() const { return Place::create(position_); }

RemoveSelf* RemoveSelf::create() { return finishCreate(new RemoveSelf(), true); }
void RemoveSelf::update(float) {
    // Nothing of this object is used after the call, as the removal may drop the last reference to
    // the action.
    if (target_) target_->removeFromParentAndCleanup(true);
}
FiniteTimeAction* RemoveSelf::clone() const { return RemoveSelf::create(); }

}  // namespace lumen
