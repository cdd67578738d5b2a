#pragma once
// The C library's clock and random numbers, with one seam for tests and the host: a fixed local
// clock and a replaceable random source. Unset, they call the C library.
#include <cstdint>
#include <ctime>
#include <functional>

namespace lumen {

class SystemSeam {
public:
    static time_t time();
    // Local time of t (through the seam's clock when set).
    static struct tm localTime(time_t t);
    static time_t makeTime(struct tm* local);
    static uint32_t arc4random();
    static long lrand48();
    static void srand48(long seed);

    // Tests and host: local clock fixed at t (0 restores the real clock); hour overrides only
    // the hour of the local time (-1 restores).
    static void setFixedTime(time_t t);
    static void setLocalHour(int hour);
    // Replaces both random sources by one generator of 32-bit values (null restores); seed
    // gives a deterministic built-in generator.
    static void setRandomSource(std::function<uint32_t()> source);
    static void seedRandom(uint32_t seed);
};

}  // namespace lumen
