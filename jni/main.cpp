// Start hook: the platform calls it once its renderer and view exist, before the launch.
#include "core/GameApplication.h"

namespace lumen {

void createApplication() {
    // Lives until the process ends; the base class registers it as the application.
    new GameApplication();
}

}  // namespace lumen
