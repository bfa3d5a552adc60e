// Object pools: which free object a random draw and a keyed lookup hand out, and what counts as free.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Corvel/Legacy/Services/Pool.h"
#include "Corvel/Legacy/Services/PoolAdapter.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "FrameDriver.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace {

using Assets::Scripts::Enum::LevelManagerEvents;
using Corvel::Services::PoolEvents;

// No test authors an entry for Missing, so a lookup with it finds no bucket.
enum class Slot : int { A = 0, B = 1, C = 2, Missing = 3 };

class SlotBucket : public Corvel::Services::PoolBucket<Slot, Engine::Transform> {};
class SlotLibrary : public Corvel::Services::PoolLibrary<Slot, SlotBucket, Engine::Transform> {};

// Hands out what the base picks for the request's key (Person carries it as a number), marking it in use.
class SlotPool final : public Corvel::Services::SeparatedPool<Slot, SlotBucket, SlotLibrary, PoolEvents, Engine::Transform> {
public:
    // Only OnRandomElementRequired takes the random path. With any other event, Cost is cast back
    // to a key, so a Cost of 1 looks up Slot::B.
    Engine::Transform* RequireUpdate(const Packer& args) override {
        Engine::Transform* picked = args.Event == PoolEvents::OnRandomElementRequired
                                        ? TryGetRandomObject()
                                        : TryGetObject(static_cast<Slot>(args.Cost));
        // Recording the pick is what makes the next request move on to another object; without it,
        // repeated requests for one key would keep returning the same object. A null pick is not
        // recorded.
        if (picked) _inUse.emplace_back(picked);
        return picked;
    }
    // Unlike RequireUpdate, this does not mark the pick as in use, so a test can draw repeatedly
    // from an unchanged pool.
    Engine::Transform* Random() { return TryGetRandomObject(); }
    void Take(Engine::Transform& t) { _inUse.emplace_back(&t); }
};

class Requester final : public Corvel::Services::PoolAdapter<LevelManagerEvents, PoolEvents, Engine::Component*, Engine::Transform*> {
public:
    void RequireUpdate(const Announcement&) override {}
    // The slot travels as a number in Cost. A random request carries it too, but the pool does not
    // read it there.
    Engine::Transform* Get(PoolEvents event, Slot slot = Slot::A) {
        Request r;
        r.Event = event;
        r.Cost = static_cast<int>(slot);
        return Ask(r);
    }
};

// The references are initialised in declaration order, each from the one before, so driver must
// stay first. Tests call Boot themselves, after authoring their entries.
struct PoolFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::GameObject& holder = scene.CreateObject("Holder");
    SlotPool& pool = holder.AddComponent<SlotPool>();
    Requester& requester = scene.CreateObject("Requester").AddComponent<Requester>();
    std::vector<Engine::Transform*> children;

    PoolFixture() {
        pool._pool = &holder.transform();
        pool._invokers = {&requester};
        for (const char* name : {"a", "b", "c"})
            children.push_back(&scene.CreateObject(name, &holder.transform()).transform());
    }
    // The bucket is copied into the library, so it must be filled in before the push. A null own
    // object leaves the entry with only its extras.
    void Author(Slot key, Engine::Transform* own, std::vector<Engine::Transform*> extras = {}) {
        SlotBucket bucket;
        bucket.SetKey(key);
        bucket.PoolObject = own;
        for (auto* e : extras) bucket.ExtraObjects.emplace_back(e);
        pool._poolLibrary.Content().push_back(bucket);
    }
};

TEST_F(PoolFixture, ARandomDrawFindsTheOneFreeChildAndNothingOnceAllAreOut) {
    scene.Boot();
    pool.Take(*children[0]);
    pool.Take(*children[2]);
    // A single draw could hit the free child by luck; twenty in a row make that very unlikely.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(pool.Random(), children[1]);
    pool.Take(*children[1]);
    EXPECT_EQ(pool.Random(), nullptr);
}

TEST_F(PoolFixture, AnEmptyOrMissingHolderHandsOutNothing) {
    pool._pool = &scene.CreateObject("EmptyHolder").transform();
    scene.Boot();
    EXPECT_EQ(pool.Random(), nullptr);
    pool._pool = nullptr;
    EXPECT_EQ(pool.Random(), nullptr);
    EXPECT_EQ(requester.Get(PoolEvents::OnRandomElementRequired), nullptr);
}

TEST_F(PoolFixture, AKeyedLookupPrefersItsOwnObjectThenItsExtrasThenAnyFreeOne) {
    // The third child appears in no entry, so only the fallback to any free object can reach it.
    Author(Slot::A, children[0], {children[1]});
    scene.Boot();
    EXPECT_EQ(requester.Get(PoolEvents::OnObjectRequired, Slot::A), children[0]);  // own, though the extra is free
    EXPECT_EQ(requester.Get(PoolEvents::OnObjectRequired, Slot::A), children[1]);  // the extra
    EXPECT_EQ(requester.Get(PoolEvents::OnObjectRequired, Slot::A), children[2]);  // any free child
    EXPECT_EQ(requester.Get(PoolEvents::OnObjectRequired, Slot::A), nullptr);      // none left
}

TEST_F(PoolFixture, AKeyAbsentFromTheLibraryYieldsNothingEvenWithFreeObjects) {
    Author(Slot::A, children[0]);
    scene.Boot();
    // All three children are free here, yet none is returned: the fallback applies only once an
    // entry for the key has been found.
    EXPECT_EQ(pool.TryGetObject(Slot::Missing), nullptr);
}

TEST_F(PoolFixture, AnEmptyOrDestroyedPooledObjectCountsAsUnavailable) {
    Author(Slot::A, nullptr, {children[1]});   // never set: the extra is tried
    Author(Slot::B, children[2]);              // destroyed below: the random fallback is tried
    scene.Boot();
    EXPECT_EQ(pool.TryGetObject(Slot::A), children[1]);
    scene.Destroy(children[2]->gameObject());
    driver.Step();
    std::set<Engine::Transform*> seen;
    // TryGetObject marks nothing, so both surviving children stay available for each draw. If they
    // are equally likely, the chance of twenty draws missing one of them is 2 in 2^20.
    for (int i = 0; i < 20; ++i) seen.insert(pool.TryGetObject(Slot::B));
    EXPECT_EQ(seen, (std::set<Engine::Transform*>{children[0], children[1]}));
}

TEST_F(PoolFixture, ChildrenAddedOrMovedAwayAtRunTimeTakePartInTheNextDraw) {
    scene.Boot();
    for (auto* c : children) pool.Take(*c);
    auto& late = scene.CreateObject("late", &holder.transform()).transform();
    EXPECT_EQ(pool.Random(), &late);
    // The object is still free, but it is no longer a child of the holder, so the draw cannot see
    // it.
    late.SetParent(nullptr);
    EXPECT_EQ(pool.Random(), nullptr);
}

TEST_F(PoolFixture, APoolAnswersOnlyWhileEnabled) {
    scene.Boot();
    EXPECT_TRUE(requester.HasPool());
    pool.SetEnabled(false);
    EXPECT_FALSE(requester.HasPool());
    // Three free children remain, so the null comes from the disabled pool and not from a
    // shortage.
    EXPECT_EQ(requester.Get(PoolEvents::OnRandomElementRequired), nullptr);
}

}  // namespace
