#pragma once
#include "Node.h"

namespace lumen {

class EventListener;

// Window-sized container placed by its bottom-left corner; can turn the accelerometer on.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getClassName() const override { return "Layer"; }

    // Turns the device accelerometer on or off and, when on, delivers readings to
    // onAcceleration (a listener with this layer's scene-graph priority).
    void setAccelerometerEnabled(bool enabled);
    // False again once a cleanup has dropped the layer's listeners.
    bool isAccelerometerEnabled() const;
    virtual void onAcceleration(float x, float y, float z);

protected:
    Layer();
    ~Layer() override;

private:
    void dropAccelListener();
    EventListener* accelListener_ = nullptr;
};

}  // namespace lumen
