#include "RefCounted.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <vector>

namespace lumen {

namespace {
std::vector<RefCounted*>& pool() {
    static std::vector<RefCounted*> objects;
    return objects;
}
}  // namespace

// Objects may be made on Java threads too (the bridge's posted events).
static std::atomic<size_t> g_live{0};

RefCounted::RefCounted() { ++g_live; }
RefCounted::RefCounted(const RefCounted&) : refCount_(1) { ++g_live; }
RefCounted::~RefCounted() { --g_live; }

size_t RefCounted::getLiveCount() { return g_live.load(); }

void RefCounted::retain() { ++refCount_; }

void RefCounted::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(RefCounted* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releases may autorelease more objects; those wait for the next drain.
    std::vector<RefCounted*> objects;
    objects.swap(pool());
    for (RefCounted* object : objects) object->release();
    if (pool().empty()) {
        objects.clear();
        pool().swap(objects);  // keep the capacity for the next frame
    }
}

bool AutoreleasePool::contains(const RefCounted* object) {
    const auto& objects = pool();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace lumen
