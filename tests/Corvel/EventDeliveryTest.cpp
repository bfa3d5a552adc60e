// Delivery rules shared by every publisher: order, duplicates, removal of the last equal handler, snapshots
// during a raise, request answers, and handlers of destroyed components.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "FrameDriver.h"
#include "Scripts/Enum/GameManagerEvents.h"


namespace {

using Assets::Scripts::Enum::GameManagerEvents;
using Corvel::EventSystems::ArgPacker;
using Corvel::EventSystems::LevelEvents;
using Corvel::EventSystems::Publisher;
using Corvel::EventSystems::RequestEvents;
using Corvel::EventSystems::TargetOf;

using Args = ArgPacker<Engine::Component*, GameManagerEvents>;
using Handler = LevelEvents<Engine::Component*, GameManagerEvents>;

// A publisher that exposes its raise to the test.
class TestPublisher : public Publisher<GameManagerEvents> {
public:
    void Raise(GameManagerEvents e) {
        // The payload starts out default-constructed and just Event is filled in, so Sender stays
        // null and handlers must not rely on it here.
        Args a;
        a.Event = e;
        RaiseOnTriggered(a);
    }
};

class TestRequester : public Publisher<Engine::Component*, GameManagerEvents, int> {
public:
    // Sends an empty payload and hands back whatever the raise returns: the last handler's answer,
    // or 0 when nobody is subscribed.
    int Ask() { return RaiseOnTriggered(Args{}); }
};

struct Journal {
    // Names in the order the handlers ran. Several recorders append to the same vector, so its
    // order shows the order across targets, not just within one.
    std::vector<std::string> calls;
};

// A plain (non-component) handler target that writes its name into a shared journal.
struct Recorder {
    // Not owned. The journal has to outlive every raise that can still reach this recorder.
    Journal* journal;
    std::string name;
    void On(const Args&) { journal->calls.push_back(name); }
    // Has the same signature as On, so two handlers can share a target and differ in nothing but
    // the operation. The suffix tells the two apart in the journal.
    void Other(const Args&) { journal->calls.push_back(name + ".other"); }
    // Builds a new handler on each call. Adding with one result and removing with another works
    // because handlers compare by target and operation, not by which handler object is passed.
    Handler H() { return Handler::Bind<&Recorder::On>(*this); }
};

class EventDelivery : public ::testing::Test {
protected:
    Journal journal;
    // The recorders keep the address of the fixture's journal, which is declared before them and
    // therefore outlives them.
    Recorder a{&journal, "a"};
    Recorder b{&journal, "b"};
    Recorder c{&journal, "c"};
    TestPublisher publisher;

    std::vector<std::string> RaiseAndTake() {
        publisher.Raise(GameManagerEvents::OnLevelLoaded);
        // The exchange returns the recorded names and leaves an empty journal behind, so each call
        // reports just its own raise and a test can raise several times without clearing anything.
        return std::exchange(journal.calls, {});
    }
};

TEST(ArgPackerTest, FreshPayloadIsEmpty) {
    const Args a;
    EXPECT_EQ(a.Event, GameManagerEvents{0});
    EXPECT_EQ(a.Sender, nullptr);
    EXPECT_FALSE(a.ItemPurchaseFunc);
    EXPECT_FALSE(a.CurrencyPurchaseFunc);
    EXPECT_FALSE(a.KeyFunc);
    EXPECT_FALSE(a.FeedbackAction);
    EXPECT_FALSE(a.ItemSelectAction);
    EXPECT_TRUE(a.Markables.empty());
    EXPECT_TRUE(a.Persons.empty());
    EXPECT_TRUE(a.Messages.empty());
    EXPECT_TRUE(a.Message.empty());
    EXPECT_TRUE(a.Sequence.empty());
    EXPECT_EQ(static_cast<int>(a.RoundInfo), 0);
    EXPECT_EQ(static_cast<int>(a.ManagerType), 0);
    EXPECT_EQ(static_cast<int>(a.ColorScheme), 0);
    EXPECT_EQ(static_cast<int>(a.Person), 0);
    EXPECT_EQ(static_cast<int>(a.RotationType), 0);
    EXPECT_EQ(a.Bubble, nullptr);
    EXPECT_EQ(a.FinishTransform, nullptr);
    EXPECT_EQ(a.PlayerData, nullptr);
    EXPECT_EQ(a.LevelData, nullptr);
    EXPECT_EQ(a.Item, nullptr);
    EXPECT_EQ(a.Cost + a.Delay + a.KeyCount + a.LettersCount, 0);
    EXPECT_FALSE(a.SaveRequired);
    // An empty callback is safe to call and answers the empty value.
    EXPECT_FALSE(a.ItemPurchaseFunc(Assets::Scripts::Enum::PersonType{0}, 10));
}

TEST(ArgPackerTest, CallbackReachesItsTarget) {
    struct Shop {
        int paid = 0;
        bool Buy(Assets::Scripts::Enum::PersonType, int price) {
            paid += price;
            return true;
        }
    } shop;
    Args a;
    // The callback type is taken from the field itself, so this test needs no change if the
    // field's signature is written differently.
    a.ItemPurchaseFunc = decltype(a.ItemPurchaseFunc)::Bind<&Shop::Buy>(shop);
    EXPECT_TRUE(a.ItemPurchaseFunc(Assets::Scripts::Enum::PersonType{0}, 250));
    // The price lands in the local shop: paid goes from 0 to 250. A callback bound to a copy of
    // the target would leave it at 0.
    EXPECT_EQ(shop.paid, 250);
}

TEST(HandlerIdentity, EqualWhenTargetAndOperationMatch) {
    Journal j;
    // Both recorders share one journal, so r and s differ as handler targets by their address
    // alone.
    Recorder r{&j, "r"}, s{&j, "s"};
    // Two separate binds must compare equal, since RemoveOnTriggered is normally given a freshly
    // bound handler and not the one that was added.
    EXPECT_EQ(Handler::Bind<&Recorder::On>(r), Handler::Bind<&Recorder::On>(r));
    EXPECT_NE(Handler::Bind<&Recorder::On>(r), Handler::Bind<&Recorder::On>(s));
    EXPECT_NE(Handler::Bind<&Recorder::On>(r), Handler::Bind<&Recorder::Other>(r));
    // A default-constructed handler converts to false, which lets code test whether an optional
    // handler was set, as Meddler does below.
    EXPECT_FALSE(Handler{});

    struct Reader {
        // Mutable because Read is const and the target object is const too; otherwise the call
        // could not be counted.
        mutable int reads = 0;
        void Read(const Args&) const { ++reads; }
    } const reader;
    // Bind also has to accept a const target with a const member function, and still call the
    // object itself, so that reads becomes 1.
    const Handler constBound = Handler::Bind<&Reader::Read>(reader);
    constBound(Args{});
    EXPECT_EQ(reader.reads, 1);
}

TEST_F(EventDelivery, RaiseWithNoHandlerDoesNothing) { EXPECT_TRUE(RaiseAndTake().empty()); }

TEST_F(EventDelivery, HandlersRunInSubscriptionOrder) {
    publisher.AddOnTriggered(b.H());
    publisher.AddOnTriggered(a.H());
    publisher.AddOnTriggered(c.H());
    // The order b, a, c matches neither the names nor the declaration order of the recorders, so
    // it can come from nothing but the order of the three adds.
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(EventDelivery, SameHandlerTwiceIsCalledTwiceAndOneRemoveLeavesOne) {
    publisher.AddOnTriggered(a.H());
    publisher.AddOnTriggered(a.H());
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"a", "a"}));
    // One remove cancels one add. A subscriber that added itself twice must remove itself twice.
    publisher.RemoveOnTriggered(a.H());
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"a"}));
}

TEST_F(EventDelivery, RemoveTakesOutTheLastEqualEntry) {
    publisher.AddOnTriggered(a.H());
    publisher.AddOnTriggered(b.H());
    publisher.AddOnTriggered(a.H());
    publisher.AddOnTriggered(c.H());
    // From a, b, a, c this leaves a, b, c. Removing the first match would leave b, a, c, and
    // removing every match would leave b, c, so the expected list tells the three rules apart.
    publisher.RemoveOnTriggered(a.H());
    // The first a keeps its place before b; the second one is gone.
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EventDelivery, RemovingWhatWasNeverAddedChangesNothing) {
    publisher.RemoveOnTriggered(a.H());  // empty list
    publisher.AddOnTriggered(b.H());
    publisher.RemoveOnTriggered(a.H());
    publisher.RemoveOnTriggered(Handler::Bind<&Recorder::Other>(b));  // same target, other operation
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"b"}));
}

TEST_F(EventDelivery, RemoveAllTakesEveryHandlerOfOneTarget) {
    publisher.AddOnTriggered(a.H());
    publisher.AddOnTriggered(b.H());
    publisher.AddOnTriggered(Handler::Bind<&Recorder::Other>(a));
    publisher.AddOnTriggered(a.H());
    // Matching goes by target alone. Of a, b, a.other, a the three entries of recorder a go,
    // whatever their operation, and b stays.
    publisher.RemoveAllOnTriggered(TargetOf(a));
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"b"}));
}

// A handler that changes the list of the publisher that is raising.
struct Meddler {
    TestPublisher* publisher;
    // An empty handler in toRemove or toAdd means that On skips that step.
    Handler toRemove;
    Handler toAdd;
    Journal* journal;
    void On(const Args&) {
        journal->calls.push_back("meddler");
        // Both changes reach the publisher while it is still walking its handlers, so the raise
        // cannot iterate over the live list without a copy or an equal precaution.
        if (toRemove) publisher->RemoveOnTriggered(toRemove);
        if (toAdd) publisher->AddOnTriggered(toAdd);
    }
};

TEST_F(EventDelivery, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Meddler m{&publisher, b.H(), c.H(), &journal};
    publisher.AddOnTriggered(Handler::Bind<&Meddler::On>(m));
    publisher.AddOnTriggered(b.H());
    // b was removed and c added during the raise: b is still called, c is not.
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"meddler", "b"}));
    // The subscriptions now read meddler, c. Clearing both fields keeps the second raise from
    // adding c once more, so it just shows the list the first raise left behind.
    m.toRemove = {};
    m.toAdd = {};
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"meddler", "c"}));
}

TEST_F(EventDelivery, HandlerRemovingItselfFinishesTheRaise) {
    Meddler m{&publisher, {}, {}, &journal};
    const Handler self = Handler::Bind<&Meddler::On>(m);
    // The handler refers to m, so m has to exist before it can be bound; that is why toRemove
    // starts empty and is filled in afterwards.
    m.toRemove = self;
    publisher.AddOnTriggered(self);
    publisher.AddOnTriggered(a.H());
    // The first raise still reaches a although the entry before it vanished during the call.
    // Index-based iteration over the live list would skip a here. The second raise finds a alone.
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"meddler", "a"}));
    EXPECT_EQ(RaiseAndTake(), (std::vector<std::string>{"a"}));
}

struct Answerer {
    // Set by aggregate initialization, as in Answerer{7}, while calls keeps its default of 0.
    int answer;
    int calls = 0;
    int On(const Args&) {
        ++calls;
        return answer;
    }
};

TEST(RequestDelivery, LastHandlerAnswersAndEveryHandlerIsCalled) {
    TestRequester requester;
    using RH = RequestEvents<Engine::Component*, GameManagerEvents, int>;
    Answerer first{7}, last{42};
    requester.AddOnTriggered(RH::Bind<&Answerer::On>(first));
    requester.AddOnTriggered(RH::Bind<&Answerer::On>(last));
    // The answers are 7 and then 42. The later one replaces the earlier one, yet the first handler
    // still runs, so its side effects count even when its answer is dropped.
    EXPECT_EQ(requester.Ask(), 42);
    EXPECT_EQ(first.calls, 1);
    requester.RemoveOnTriggered(RH::Bind<&Answerer::On>(last));
    // With the second answerer gone, the first one is now last and its 7 becomes the result.
    EXPECT_EQ(requester.Ask(), 7);
}

TEST(RequestDelivery, NoHandlerYieldsTheEmptyAnswer) {
    TestRequester ints;
    EXPECT_EQ(ints.Ask(), 0);

    // The empty answer depends on the answer type, so a pointer and a bool are tried besides the
    // int: null, false and 0.
    struct ObjectRequester : Publisher<Engine::Component*, GameManagerEvents, Engine::Component*> {
        Engine::Component* Ask() { return RaiseOnTriggered(Args{}); }
    } objects;
    EXPECT_EQ(objects.Ask(), nullptr);

    struct FlagRequester : Publisher<Engine::Component*, GameManagerEvents, bool> {
        bool Ask() { return RaiseOnTriggered(Args{}); }
    } flags;
    EXPECT_FALSE(flags.Ask());
}

// A scene component that records its calls, for the destroyed-target rule.
class ComponentRecorder : public Engine::Component {
public:
    int calls = 0;
    void On(const Args&) { ++calls; }
};

TEST(DestroyedTargets, HandlerOfADestroyedComponentIsSkippedThenSafeAfterFree) {
    TestSupport::FrameDriver driver;
    auto& go = driver.scene->CreateObject("listener");
    auto& listener = go.AddComponent<ComponentRecorder>();
    driver.scene->Boot();

    TestPublisher publisher;
    Journal j;
    Recorder after{&j, "after"};
    // The component's handler stands before the plain one, so every later "after" in the journal
    // also proves that a skipped entry does not end the raise.
    publisher.AddOnTriggered(Handler::Bind<&ComponentRecorder::On>(listener));
    publisher.AddOnTriggered(after.H());

    publisher.Raise(GameManagerEvents::OnLevelLoaded);
    EXPECT_EQ(listener.calls, 1);

    // Destroy marks the object and leaves it in memory until the driver steps. That is why
    // listener.calls can still be read below, and why it is not read after the step.
    driver.scene->Destroy(go);
    publisher.Raise(GameManagerEvents::OnLevelLoaded);  // destroyed but not yet freed
    EXPECT_EQ(listener.calls, 1);

    driver.Step();  // frees it; the raise below must not touch it (the sanitizer run checks this)
    publisher.Raise(GameManagerEvents::OnLevelLoaded);
    // Three raises, three entries: before the destroy, between destroy and free, and after the
    // free.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"after", "after", "after"}));
}

// A handler bound after its component's destroy request must still follow the component's life: it is
// never called, also not once the component is freed.
TEST(DestroyedTargets, HandlerBoundAfterTheDestroyRequestIsNeverCalled) {
    TestSupport::FrameDriver driver;
    auto& go = driver.scene->CreateObject("listener");
    auto& listener = go.AddComponent<ComponentRecorder>();
    driver.scene->Boot();
    driver.scene->Destroy(go);

    // Binding happens in the gap between the destroy request and the free. The handler must be
    // dead from the start, and must not turn into a plain pointer that would later dangle.
    const Handler late = Handler::Bind<&ComponentRecorder::On>(listener);
    EXPECT_FALSE(late.IsAlive());
    TestPublisher publisher;
    publisher.AddOnTriggered(late);
    publisher.Raise(GameManagerEvents::OnLevelLoaded);
    // Checked before the step, because the listener reference is no longer valid once the object
    // is freed.
    EXPECT_EQ(listener.calls, 0);
    driver.Step();  // frees it
    // No expectation can follow this raise, as the counter is gone with the component. The point
    // is that the raise gets past the dead handler without reading its target.
    publisher.Raise(GameManagerEvents::OnLevelLoaded);
}

// A publisher that outlives the scene (a channel asset, a static event) may still hold the handler of a
// component that never removed it; once the scene is gone that handler is skipped.
TEST(DestroyedTargets, HandlerOutlivingItsSceneIsSkipped) {
    TestPublisher publisher;
    Journal j;
    Recorder after{&j, "after"};
    {
        // The driver and its scene live in this inner block alone. The publisher, the journal and
        // the plain recorder are declared outside it, so they survive the scene with both
        // subscriptions still listed.
        TestSupport::FrameDriver driver;
        auto& listener = driver.scene->CreateObject("listener").AddComponent<ComponentRecorder>();
        driver.scene->Boot();
        publisher.AddOnTriggered(Handler::Bind<&ComponentRecorder::On>(listener));
        publisher.AddOnTriggered(after.H());
    }
    publisher.Raise(GameManagerEvents::OnLevelLoaded);
    EXPECT_EQ(j.calls, (std::vector<std::string>{"after"}));
}

// Destroys another component's object from inside a raise.
class Destroyer : public Engine::Component {
public:
    // Not owned, and it must be set before the first raise, since On dereferences it without a
    // check.
    Engine::GameObject* victim = nullptr;
    void On(const Args&) { scene().Destroy(*victim); }
};

TEST(DestroyedTargets, TargetDestroyedByAnEarlierHandlerOfTheSameRaiseIsNotCalled) {
    TestSupport::FrameDriver driver;
    auto& destroyer = driver.scene->CreateObject("destroyer").AddComponent<Destroyer>();
    auto& victim = driver.scene->CreateObject("victim").AddComponent<ComponentRecorder>();
    destroyer.victim = &victim.gameObject();
    driver.scene->Boot();

    TestPublisher publisher;
    // The destroyer has to come first. Both handlers are listed when the raise begins, so the
    // victim is spared only if a target's life is checked right before its own call and not once
    // at the start.
    publisher.AddOnTriggered(Handler::Bind<&Destroyer::On>(destroyer));
    publisher.AddOnTriggered(Handler::Bind<&ComponentRecorder::On>(victim));
    publisher.Raise(GameManagerEvents::OnLevelLoaded);
    // No step has run, so the victim is still in memory and its counter can be read.
    EXPECT_EQ(victim.calls, 0);
}

}  // namespace
