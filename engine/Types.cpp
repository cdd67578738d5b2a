#include "Types.h"

#include <algorithm>

namespace lumen {

const Vec2 Vec2::ZERO(0.f, 0.f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Size Size::ZERO(0.f, 0.f);
const Rect Rect::ZERO(0.f, 0.f, 0.f, 0.f);
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::RED(255, 0, 0);

Rect Transform::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {
        apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
        apply(Vec2(r.getMaxX(), r.getMaxY())), apply(Vec2(r.getMinX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Transform Transform::rotation(float degreesClockwise) {
    float s = 0.f, c = 1.f;
    // Quarter turns exact, so boxes of rotated nodes stay whole numbers. The turn count is
    // reduced as a double: no angle is too large for it, and one that is not finite goes to
    // the sines below.
    const double quarters = degreesClockwise / 90.0;
    if (std::isfinite(quarters) && quarters == std::floor(quarters)) {
        static const float kSin[4] = {0.f, 1.f, 0.f, -1.f};
        static const float kCos[4] = {1.f, 0.f, -1.f, 0.f};
        const double turn = std::fmod(quarters, 4.0);
        const int q = static_cast<int>(turn < 0.0 ? turn + 4.0 : turn);
        s = kSin[q];
        c = kCos[q];
    } else {
        const double radians = degreesClockwise * 3.14159265358979323846 / 180.0;
        s = static_cast<float>(std::sin(radians));
        c = static_cast<float>(std::cos(radians));
    }
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {c, -s, s, c, 0.f, 0.f};
}

}  // namespace lumen
