#pragma once

// The one line an init chain logs where it gives up, so an empty screen points at its cause.
class InitFailure {
public:
    // Logs that `where` could not make `what`; answers false, for the init that gives up.
    static bool report(const char* where, const char* what);
};
