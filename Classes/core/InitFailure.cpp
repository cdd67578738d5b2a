/*
 * Logs a failed init step and answers false, so callers can return it directly.
 */
#include "core/InitFailure.h"

#include "Log.h"

bool InitFailure::report(const char* where, const char* what) {
    lumen::logMessage("%s: could not make %s", where, what);
    return false;
}
