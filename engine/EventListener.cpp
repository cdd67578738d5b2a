/*
 * Builds the four kinds of listener through static factories that hand each new object to
 * finishCreate. The acceleration and custom listeners take their callback up front, while the
 * touch listeners come back with empty callbacks for the caller to fill in.
 */
#include "EventListener.h"

namespace lumen {

TouchOneByOneListener* TouchOneByOneListener::create() {
    return finishCreate(new TouchOneByOneListener(), true);
}

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
    return finishCreate(new TouchAllAtOnceListener(), true);
}

AccelerationListener* AccelerationListener::create(
    const std::function<void(Acceleration*, Event*)>& callback) {
    AccelerationListener* listener = new AccelerationListener();
    listener->onAcceleration = callback;
    return finishCreate(listener, true);
}

CustomEventListener* CustomEventListener::create(
    const std::string& name, const std::function<void(CustomEvent*)>& callback) {
    CustomEventListener* listener = new CustomEventListener();
    listener->name_ = name;
    listener->onEvent = callback;
    return finishCreate(listener, true);
}

}  // namespace lumen
