#pragma once
#include "Layer.h"

// Base of pop-up layers: while it is in the running scene it claims and swallows every touch
// that nothing drawn above it takes.
class ModalLayer : public lumen::Layer {
public:
    static ModalLayer* create();
    bool init() override;
    const char* getClassName() const override { return "ModalLayer"; }

    void onEnter() override;
    void onExit() override;

    // Closes the layer (removes it with cleanup).
    virtual void menuCloseCallBack(lumen::RefCounted* sender);

protected:
    ModalLayer() = default;
};
