/*
 * Checks the intrusive reference count by watching when objects die. Each Tracked object raises an
 * outside counter on construction and lowers it on destruction, so the int must outlive every
 * reference.
 */
#include <gtest/gtest.h>

#include "engine/base/RefCounted.h"

namespace engine {
namespace {

struct Tracked : RefCounted {
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }
    int* alive_;
};

struct Derived : Tracked {
    using Tracked::Tracked;
};

TEST(RefTest, LifetimeFollowsTheLastReference) {
    int alive = 0;
    Ref<Tracked> a = makeRef<Tracked>(&alive);
    EXPECT_EQ(alive, 1);
    {
        Ref<Tracked> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        a.reset();
        EXPECT_EQ(alive, 1) << "b still holds it";
    }
    // The block's end dropped b, the last reference, so the object died there.
    EXPECT_EQ(alive, 0);
}

TEST(RefTest, RawThisCanBeAdoptedAgainAndConversionsCount) {
    int alive = 0;
    Ref<Derived> d = makeRef<Derived>(&alive);
    Ref<Tracked> base = d;           // converting copy
    Ref<Tracked> again(base.get());  // intrusive: a raw pointer joins the same count
    EXPECT_EQ(d->referenceCount(), 3);
    Ref<Derived> back = refCast<Derived>(base);
    EXPECT_TRUE(back);
    // Moving hands over the count that back held, so the total stays at 4 and back is left empty.
    Ref<Tracked> moved = std::move(back);
    EXPECT_FALSE(back);
    EXPECT_EQ(d->referenceCount(), 4);
    d.reset(), base.reset(), again.reset(), moved.reset();
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine
