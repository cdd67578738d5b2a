#pragma once
#include "Scene.h"

// The stage-select screen (a scene).
class SelectLayer : public lumen::Scene {
public:
    static SelectLayer* create();
    bool init() override;
    const char* getClassName() const override { return "SelectLayer"; }

protected:
    SelectLayer() = default;
};
