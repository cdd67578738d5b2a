#pragma once
// What the running game holds at a moment: to see that nothing grows with the time played.
#include <cstddef>
#include <string>

namespace host {
class Harness;
}

namespace monkey {

struct Footprint {
    size_t objects = 0;
    size_t nodes = 0;
    size_t actions = 0;
    size_t scheduled = 0;
    size_t listeners = 0;
    size_t soundCalls = 0;
    size_t effects = 0;
    long residentKb = 0;

    static Footprint measure(const host::Harness& harness);
    // Each count the larger of the two.
    static Footprint largest(const Footprint& a, const Footprint& b);
    // Test expectations: the live objects, nodes, actions, timers and listeners within the bound.
    static void expectGameWithin(const Footprint& later, const Footprint& bound,
                                 const std::string& when);
    // Those, and the recorded sounds and the process's memory too.
    static void expectAllWithin(const Footprint& later, const Footprint& bound,
                                const std::string& when);
};

}  // namespace monkey
