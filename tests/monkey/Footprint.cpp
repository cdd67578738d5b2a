/*
 * A snapshot gathers counts from the node tree, the director and the recorded audio, together with
 * the process's resident memory. Snapshots can be merged into a bound, and a later one is held
 * against it with non-fatal expectations, so one check can report several counts that grew.
 */
#include "Footprint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "Harness.h"
#include "Lumen.h"

namespace monkey {

namespace {

// What the allocator may keep on top without anything leaking.
constexpr long kResidentSlackKb = 4096;

// The second number in statm is the resident size in pages. With 4096-byte pages, 1000 pages give
// 4000 kB; if the file cannot be read, the answer is 0.
long processResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

Footprint Footprint::measure(const host::Harness& harness) {
    Footprint f;
    f.objects = lumen::RefCounted::getLiveCount();
    harness.visitAll([&](lumen::Node* node) {
        ++f.nodes;
        f.actions += static_cast<size_t>(node->getNumberOfRunningActions());
    });
    lumen::Director* director = lumen::Director::getInstance();
    f.scheduled = director->getScheduler()->getScheduledCount();
    f.listeners = director->getEventHub()->getListenerCount();
    f.soundCalls = harness.audio().getCalls().size();
    f.effects = harness.audio().getEffects().size();
    f.residentKb = processResidentKb();
    return f;
}

// The result may equal neither input: 10 objects and 3 nodes merged with 8 objects and 5 nodes
// give 10 and 5.
Footprint Footprint::largest(const Footprint& a, const Footprint& b) {
    Footprint m;
    m.objects = std::max(a.objects, b.objects);
    m.nodes = std::max(a.nodes, b.nodes);
    m.actions = std::max(a.actions, b.actions);
    m.scheduled = std::max(a.scheduled, b.scheduled);
    m.listeners = std::max(a.listeners, b.listeners);
    m.soundCalls = std::max(a.soundCalls, b.soundCalls);
    m.effects = std::max(a.effects, b.effects);
    m.residentKb = std::max(a.residentKb, b.residentKb);
    return m;
}

void Footprint::expectGameWithin(const Footprint& later, const Footprint& bound,
                                 const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_LE(later.objects, bound.objects);
    EXPECT_LE(later.nodes, bound.nodes);
    EXPECT_LE(later.actions, bound.actions);
    EXPECT_LE(later.scheduled, bound.scheduled);
    EXPECT_LE(later.listeners, bound.listeners);
}

void Footprint::expectAllWithin(const Footprint& later, const Footprint& bound,
                                const std::string& when) {
    expectGameWithin(later, bound, when);
    // The trace set in expectGameWithin ended when it returned, so the expectations below need
    // their own.
    SCOPED_TRACE(when);
    EXPECT_LE(later.soundCalls, bound.soundCalls);
    EXPECT_LE(later.effects, bound.effects);
    // Only memory gets slack: a bound of 50000 kB lets 54096 kB pass, while the counts must not
    // exceed theirs by even one.
    EXPECT_LE(later.residentKb, bound.residentKb + kResidentSlackKb);
}

}  // namespace monkey
