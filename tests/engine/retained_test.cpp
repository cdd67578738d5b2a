// The reference-holding pointer: each holder owns exactly one reference while it points at an
// object, however it is copied, moved, reassigned or let go.
#include "Retained.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RefCounted.h"

using lumen::RefCounted;
using lumen::Retained;

namespace {

// Starts with the creator's one reference and notes its own deletion.
class Counted : public RefCounted {
public:
    explicit Counted(bool* deleted) : deleted_(deleted) {}
    ~Counted() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST(RetainedTest, TakingRetainsAndLettingGoReleasesUntilTheLastReferenceDeletes) {
    bool deleted = false;
    auto* object = new Counted(&deleted);
    {
        const Retained<Counted> held(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        EXPECT_EQ(held.get(), object);
        object->release();  // the creator's reference goes; the holder's keeps it alive
        EXPECT_FALSE(deleted);
        EXPECT_EQ(object->getReferenceCount(), 1u);
    }
    EXPECT_TRUE(deleted);
}

TEST(RetainedTest, CopiesHoldOneReferenceEachAndMovesHandTheirsOver) {
    bool deleted = false;
    auto* object = new Counted(&deleted);
    Retained<Counted> first(object);
    object->release();

    Retained<Counted> copy(first);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    Retained<Counted> assigned;
    assigned = first;
    EXPECT_EQ(object->getReferenceCount(), 3u);

    Retained<Counted> moved(std::move(copy));
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(object->getReferenceCount(), 3u);
    Retained<Counted> moveAssigned;
    moveAssigned = std::move(assigned);
    EXPECT_EQ(assigned.get(), nullptr);
    EXPECT_EQ(object->getReferenceCount(), 3u);

    // A vector that grows moves or copies its holders; the count stays one per holder.
    std::vector<Retained<Counted>> many;
    for (int i = 0; i < 20; ++i) many.push_back(first);
    EXPECT_EQ(object->getReferenceCount(), 23u);
    many.clear();
    EXPECT_EQ(object->getReferenceCount(), 3u);

    first.reset();
    moved.reset();
    EXPECT_FALSE(deleted);
    moveAssigned = nullptr;
    EXPECT_TRUE(deleted);
}

TEST(RetainedTest, HoldingWhatIsAlreadyHeldNeverFreesIt) {
    struct Case {
        const char* what;
        // Target and source are the same holder.
        void (*assign)(Retained<Counted>& target, Retained<Counted>& source);
    };
    const Case cases[] = {
        {"its own pointer", [](Retained<Counted>& t, Retained<Counted>& s) { t = s.get(); }},
        {"itself by copy", [](Retained<Counted>& t, Retained<Counted>& s) { t = s; }},
        {"itself by move", [](Retained<Counted>& t, Retained<Counted>& s) { t = std::move(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool deleted = false;
        auto* object = new Counted(&deleted);
        Retained<Counted> holder(object);
        object->release();  // the holder's is now the only reference
        c.assign(holder, holder);
        ASSERT_FALSE(deleted);
        EXPECT_EQ(holder.get(), object);
        EXPECT_EQ(object->getReferenceCount(), 1u);
        holder.reset();
        EXPECT_TRUE(deleted);
    }
}

TEST(RetainedTest, TakingAnotherPointerReleasesTheOldAndNullHoldsNothing) {
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new Counted(&firstDeleted);
    auto* second = new Counted(&secondDeleted);
    Retained<Counted> holder(first);
    first->release();
    holder = second;
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    second->release();

    Retained<Counted> empty(nullptr);
    EXPECT_FALSE(empty);
    empty.reset();
    empty = Retained<Counted>();
    EXPECT_EQ(empty.get(), nullptr);

    EXPECT_TRUE(holder);
    holder = nullptr;
    EXPECT_TRUE(secondDeleted);
}

}  // namespace
