#pragma once
#include "Scene.h"

// The title screen (a scene).
class TitleLayer : public lumen::Scene {
public:
    static TitleLayer* create();
    // The title screen as the scene to run.
    static lumen::Scene* scene();
    bool init() override;
    const char* getClassName() const override { return "TitleLayer"; }

protected:
    TitleLayer() = default;
};
