// Creates the Java VM as the host program does, with the stand-ins' class path and the host's
// options, and ends: what a run with the Java side costs before the game does anything.
#include "JavaVmHost.h"

int main() { return host::startJavaVm({"-Xrs"}) ? 0 : 1; }
