// Apart from Harness.cpp so that host tests which never start the game link without it.
#include "Harness.h"

namespace host {

void Harness::launch() { launchWith(lumen::createApplication, true); }

void Harness::launchWithoutView() { launchWith(lumen::createApplication, false); }

}  // namespace host
