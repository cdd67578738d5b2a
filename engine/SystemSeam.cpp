/*
 * Answers requests for the time and for random numbers from one mutex-guarded state when a test or
 * the host has set it, and from the C library otherwise. The getters look at that state first and
 * fall through when it is unset. Both random getters draw from the same replacement source, so
 * their calls advance one shared sequence.
 */
#include "SystemSeam.h"

#include <stdlib.h>
#include <sys/random.h>

#include <mutex>

namespace lumen {

namespace {
struct SeamState {
    std::mutex mutex;
    time_t fixedTime = 0;
    int localHour = -1;
    std::function<uint32_t()> source;
};
SeamState& seam() {
    static SeamState state;
    return state;
}

// splitmix64: small, fast and the same sequence on every machine.
std::function<uint32_t()> seededGenerator(uint32_t seed) {
    // The lambda owns its copy of the state, so a copied generator continues the sequence on its
    // own.
    uint64_t state = seed;
    return [state]() mutable {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    };
}

uint32_t systemArc4random() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 36))
    return ::arc4random();
#else
    uint32_t value = 0;
    // Asks again until all four bytes arrive; an interrupted call returns -1 and is repeated.
    while (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
    }
    return value;
#endif
}

// Answers true and the next value when a replacement source is set.
bool nextFromSource(uint32_t& value) {
    std::lock_guard<std::mutex> lock(seam().mutex);
    if (!seam().source) return false;
    // Runs with the mutex held, so draws from several threads do not overlap, and the source must
    // not call back into SystemSeam.
    value = seam().source();
    return true;
}
}  // namespace

time_t SystemSeam::time() {
    {
        std::lock_guard<std::mutex> lock(seam().mutex);
        if (seam().fixedTime != 0) return seam().fixedTime;
    }
    return ::time(nullptr);
}

struct tm SystemSeam::localTime(time_t t) {
    struct tm local = {};
    localtime_r(&t, &local);
    std::lock_guard<std::mutex> lock(seam().mutex);
    // Replaced after the conversion, so date, minutes and seconds stay those of t.
    if (seam().localHour >= 0) local.tm_hour = seam().localHour;
    return local;
}

time_t SystemSeam::makeTime(struct tm* local) { return ::mktime(local); }

uint32_t SystemSeam::arc4random() {
    uint32_t value = 0;
    if (nextFromSource(value)) return value;
    return systemArc4random();
}

long SystemSeam::lrand48() {
    uint32_t value = 0;
    if (nextFromSource(value)) return static_cast<long>(value >> 1);  // 31 bits, as lrand48
    return ::lrand48();
}

// While a replacement source is set it owns the sequence, so a game seeding from the clock
// cannot undo a test's seed.
void SystemSeam::srand48(long seed) {
    {
        std::lock_guard<std::mutex> lock(seam().mutex);
        if (seam().source) return;
    }
    ::srand48(seed);
}

void SystemSeam::setFixedTime(time_t t) {
    std::lock_guard<std::mutex> lock(seam().mutex);
    seam().fixedTime = t;
}

void SystemSeam::setLocalHour(int hour) {
    std::lock_guard<std::mutex> lock(seam().mutex);
    // 24 or -5 is stored as -1, which localTime() takes as no override.
    seam().localHour = (hour >= 0 && hour <= 23) ? hour : -1;
}

void SystemSeam::setRandomSource(std::function<uint32_t()> source) {
    std::lock_guard<std::mutex> lock(seam().mutex);
    seam().source = std::move(source);
}

void SystemSeam::seedRandom(uint32_t seed) { setRandomSource(seededGenerator(seed)); }

}  // namespace lumen
