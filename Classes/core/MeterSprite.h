#pragma once
#include "Sprite.h"

namespace lumen {
class ProgressBar;
}

// A frame with a bar inside that fills from the left, 0 to 100 percent.
class MeterSprite : public lumen::Sprite {
public:
    static constexpr int kBarTag = 1;

    // Null when a name is null or a frame is missing.
    static MeterSprite* create(const char* frameName, const char* barName);
    bool init(const char* frameName, const char* barName);
    const char* getClassName() const override { return "MeterSprite"; }

    lumen::ProgressBar* getProgress() const;
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const;

protected:
    MeterSprite() = default;
};
