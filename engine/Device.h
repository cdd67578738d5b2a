#pragma once

namespace lumen {

class Device {
public:
    // Readings reach acceleration listeners only while the accelerometer is on.
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    static void setAccelerometerInterval(float seconds);
};

}  // namespace lumen
