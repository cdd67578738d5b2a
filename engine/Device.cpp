#include "Device.h"

namespace lumen {

namespace {
bool accelerometerOn = false;
float accelerometerInterval = 1.f / 60.f;
}  // namespace

void Device::setAccelerometerEnabled(bool enabled) { accelerometerOn = enabled; }
bool Device::isAccelerometerEnabled() { return accelerometerOn; }
// Readings come from the host at its own pace; the interval is kept for the record only.
void Device::setAccelerometerInterval(float seconds) { accelerometerInterval = seconds; }

}  // namespace lumen
