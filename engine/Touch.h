/*
 * Holds a finger's start, previous and current positions; each moveTo() shifts the current one
 * into previous, so getDelta() covers the latest move alone.
 */
#pragma once
#include "Types.h"

namespace lumen {

// One finger. Locations are design points, y up.
class Touch {
public:
    Touch(int id, const Vec2& start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& location) {
        // Must run first, or the old location is lost and getDelta() gives zero.
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace lumen
