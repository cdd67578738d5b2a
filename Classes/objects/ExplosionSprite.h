#pragma once
#include "Sprite.h"

// A one-shot explosion: flashes white, plays its eight frames and fades out, then stays in its
// parent, invisible.
class ExplosionSprite : public lumen::Sprite {
public:
    // Null when the first frame is not loaded; the effect starts at once.
    static ExplosionSprite* create();
    const char* getClassName() const override { return "ExplosionSprite"; }

    bool init() override;
    void startAction();

protected:
    ExplosionSprite() = default;
    ~ExplosionSprite() override;
};
