// The editor-wired listener bases: what they subscribe to on enable, what they remove on disable, and the
// order they stand in after a re-enable.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/DI/ScriptableDependencyInjection.h"
#include "FrameDriver.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/ProductionType.h"

namespace {

using Assets::Scripts::Enum::GameManagerEvents;
using Assets::Scripts::Enum::InteractionEvents;
using Assets::Scripts::Enum::LevelManagerEvents;
using Assets::Scripts::Enum::ProductionType;
using Corvel::EventSystems::ArgPacker;
using Corvel::EventSystems::Publisher;

using Journal = std::vector<std::string>;

// A scene component announcing T events with a scene-component sender.
template <class... Ts>
class PublisherComponent : public Engine::Component, public Publisher<Ts...> {
public:
    // The return type follows the publisher's form: nothing for a plain event, the answer for a
    // request. Being a template member, it is compiled just for the forms that call it.
    auto Raise() {
        typename Publisher<Ts...>::Packer a;
        a.Sender = this;
        return this->RaiseOnTriggered(a);
    }
};

using StatePublisher = PublisherComponent<LevelManagerEvents>;
using GamePublisher = PublisherComponent<GameManagerEvents>;                         // other event type
using FloatSenderPublisher = PublisherComponent<float, LevelManagerEvents>;          // other sender type
using BoolRequester = PublisherComponent<Engine::Component*, LevelManagerEvents, bool>;
using IntRequester = PublisherComponent<Engine::Component*, LevelManagerEvents, int>;  // other answer type
using GameRequester = PublisherComponent<Engine::Component*, GameManagerEvents, bool>;   // other event type
using FloatRequester = PublisherComponent<float, LevelManagerEvents, bool>;              // other sender type

class StateListener : public Corvel::DI::InterfaceDependencyInjection<LevelManagerEvents> {
public:
    Journal* journal = nullptr;
    std::string name;
    void RequireUpdate(const Packer& args) override {
        // The journal is dereferenced without a check, so it must be set before the first raise;
        // AddListener takes care of that.
        journal->push_back(name);
        lastSender = args.Sender;
    }
    // The sender of the latest event heard, which lets a test tell which of several publishers
    // reached the listener.
    Engine::Component* lastSender = nullptr;
};

class BoolAnswerer : public Corvel::DI::CallbackDependencyInjection<LevelManagerEvents, Engine::Component*, bool> {
public:
    bool answer = false;
    // Counts the requests received. It separates a real false answer from the empty answer given
    // when nobody was asked.
    int calls = 0;
    bool RequireUpdate(const Packer&) override {
        ++calls;
        return answer;
    }
};

using Channel = Corvel::DI::DIConnector<ProductionType, InteractionEvents>;

class ChannelListener
    : public Corvel::DI::ScriptableDependencyInjection<InteractionEvents, ProductionType, Channel> {
public:
    int calls = 0;
    void RequireUpdate(const Packer&) override { ++calls; }
};

class ListenerBases : public ::testing::Test {
protected:
    TestSupport::FrameDriver driver;
    // Initialized from the driver, so it has to stay declared after it.
    Engine::Scene& scene = *driver.scene;
    Journal journal;

    template <class T>
    T& Add(const std::string& name) {
        return scene.CreateObject(name).AddComponent<T>();
    }
    StateListener& AddListener(const std::string& name, std::vector<Engine::Ref<Engine::Component>> invokers) {
        auto& l = Add<StateListener>(name);
        l.journal = &journal;
        l.name = name;
        // The list is filled before the tests boot the scene, because a listener reads it when it
        // becomes enabled. An entry written later would not be subscribed until the next enable.
        l._invokers = std::move(invokers);
        return l;
    }
};

TEST_F(ListenerBases, EnabledListenerHearsEveryListedPublisher) {
    auto& p1 = Add<StatePublisher>("p1");
    auto& p2 = Add<StatePublisher>("p2");
    auto& l = AddListener("l", {&p1, &p2});
    scene.Boot();
    p1.Raise();
    // Checked after each raise, since the next one overwrites lastSender.
    EXPECT_EQ(l.lastSender, &p1);
    p2.Raise();
    EXPECT_EQ(l.lastSender, &p2);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ListenerBases, PublisherListedTwiceIsHeardTwiceAndUnsubscribedTwice) {
    auto& p = Add<StatePublisher>("p");
    // Each entry of the list makes its own subscription, with no check for repeats, so one raise
    // below writes the name twice.
    auto& l = AddListener("l", {&p, &p});
    scene.Boot();
    p.Raise();
    EXPECT_EQ(journal, (Journal{"l", "l"}));
    l.SetEnabled(false);
    // Disabling walks the same list and removes once per entry. Removing once per publisher would
    // leave a count of 1 and a listener that still hears events while disabled.
    EXPECT_EQ(p.OnTriggeredCount(), 0u);
    p.Raise();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ListenerBases, UnusableEntriesAreSkipped) {
    auto& good = Add<StatePublisher>("good");
    auto& otherEvent = Add<GamePublisher>("otherEvent");
    auto& otherSender = Add<FloatSenderPublisher>("otherSender");
    auto& request = Add<BoolRequester>("request");
    // A transform is a component but no publisher at all, which covers the entry that fails for a
    // reason other than its event, sender or answer type.
    auto& plain = scene.CreateObject("plain").transform();
    // The usable publisher stands last, so it is reached only if the listener goes on past the
    // null and past each entry of the wrong form.
    auto& l = AddListener("l", {nullptr, &otherEvent, &plain, &otherSender, &request, &good});
    scene.Boot();
    EXPECT_EQ(otherEvent.OnTriggeredCount(), 0u);
    EXPECT_EQ(otherSender.OnTriggeredCount(), 0u);
    EXPECT_EQ(request.OnTriggeredCount(), 0u);
    good.Raise();
    EXPECT_EQ(journal, (Journal{"l"}));
    // Disabling a listener with nothing usable (or with some) leaves no trace anywhere.
    l.SetEnabled(false);
    EXPECT_EQ(good.OnTriggeredCount(), 0u);
    auto& lonely = AddListener("lonely", {nullptr, &otherEvent});
    lonely.SetEnabled(false);
    EXPECT_EQ(otherEvent.OnTriggeredCount(), 0u);
}

TEST_F(ListenerBases, ReEnabledListenerStandsLast) {
    auto& p = Add<StatePublisher>("p");
    auto& a = AddListener("a", {&p});
    AddListener("b", {&p});
    AddListener("c", {&p});
    scene.Boot();
    p.Raise();
    EXPECT_EQ(journal, (Journal{"a", "b", "c"}));
    journal.clear();
    // Disabling takes a out and enabling appends it again: a, b, c becomes b, c and then b, c, a.
    // Anything that depends on call order changes with such a toggle.
    a.SetEnabled(false);
    a.SetEnabled(true);
    p.Raise();
    EXPECT_EQ(journal, (Journal{"b", "c", "a"}));
}

TEST_F(ListenerBases, ListenerEnabledAfterARaiseDoesNotGetIt) {
    auto& p = Add<StatePublisher>("p");
    auto& l = AddListener("l", {&p});
    // Disabled before the boot, so the boot does not subscribe it and the first raise finds no
    // handler.
    l.SetEnabled(false);
    scene.Boot();
    p.Raise();
    // Enabling subscribes for later raises and does not replay an earlier one, as the empty
    // journal shows.
    l.SetEnabled(true);
    EXPECT_TRUE(journal.empty());
    p.Raise();
    EXPECT_EQ(journal, (Journal{"l"}));
}

TEST_F(ListenerBases, DestroyedListenerUnsubscribes) {
    auto& p = Add<StatePublisher>("p");
    auto& l = AddListener("l", {&p});
    scene.Boot();
    scene.Destroy(l.gameObject());
    EXPECT_EQ(p.OnTriggeredCount(), 1u);  // still live until the frame ends
    // Unsubscribing happens within this step, when the destroyed listener is taken down. From here
    // on the reference l is dangling and must not be used; p belongs to another object and stays
    // valid.
    driver.Step();
    EXPECT_EQ(p.OnTriggeredCount(), 0u);
    p.Raise();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ListenerBases, PublisherDestroyedFirstIsPassedOverOnDisable) {
    auto& p = Add<StatePublisher>("p");
    auto& survivor = Add<StatePublisher>("survivor");
    // The doomed publisher is listed before the survivor, so passing over it must not cut short
    // the removals that follow.
    auto& l = AddListener("l", {&p, &survivor});
    scene.Boot();
    scene.Destroy(p.gameObject());
    driver.Step();  // p is freed; the listener must not reach into it (the sanitizer run checks this)
    l.SetEnabled(false);
    // A count of 0 shows that the walk went on to the second entry after the freed first one.
    EXPECT_EQ(survivor.OnTriggeredCount(), 0u);
    l.SetEnabled(true);  // p's entry now reads as empty and is skipped
    survivor.Raise();
    EXPECT_EQ(journal, (Journal{"l"}));
}

TEST_F(ListenerBases, ListenerDisabledWhileItsPublisherIsDyingHearsItNoMore) {
    auto& p = Add<StatePublisher>("p");
    auto& l = AddListener("l", {&p});
    scene.Boot();
    scene.Destroy(p.gameObject());
    // Falls between the destroy request and the free. A listener that treated the dying publisher
    // as already gone would skip the removal here and still be called by the raise below.
    l.SetEnabled(false);
    // The publisher is not freed before the driver steps, so its count can still be read and it
    // can still raise.
    EXPECT_EQ(p.OnTriggeredCount(), 0u);
    p.Raise();  // a dying publisher may still raise until the frame ends (from its OnDisable, say)
    EXPECT_TRUE(journal.empty());
}

TEST_F(ListenerBases, CallbackListenerAnswersOnlyRequestsOfItsExactForm) {
    auto& asks = Add<BoolRequester>("asks");
    auto& asksInt = Add<IntRequester>("asksInt");
    auto& asksGame = Add<GameRequester>("asksGame");
    auto& asksFloat = Add<FloatRequester>("asksFloat");
    auto& announces = Add<StatePublisher>("announces");
    // Added before the other answerer and so subscribed before it, which makes the second one's
    // answer the final one.
    auto& no = Add<BoolAnswerer>("no");
    auto& yes = Add<BoolAnswerer>("yes");
    yes.answer = true;
    // Both answerers get the same list. Its one matching publisher comes last, after a null, three
    // requests that differ in answer, event or sender type, and a plain event.
    for (BoolAnswerer* a : {&no, &yes}) a->_invokers = {nullptr, &asksInt, &asksGame, &asksFloat, &announces, &asks};
    scene.Boot();
    EXPECT_EQ(asksInt.OnTriggeredCount() + asksGame.OnTriggeredCount() + asksFloat.OnTriggeredCount(), 0u);
    EXPECT_EQ(announces.OnTriggeredCount(), 0u);
    // The first answerer says false, the second true, and the later answer wins.
    EXPECT_TRUE(asks.Raise());  // the last answerer's answer
    EXPECT_EQ(no.calls, 1);
    yes.SetEnabled(false);
    // Just the first answerer is left, so this false is a real answer and raises its count to 2.
    EXPECT_FALSE(asks.Raise());
    no.SetEnabled(false);
    EXPECT_FALSE(asks.Raise());  // nobody answers: the empty answer
    // Still 2: the last request reached nobody, so its false was the empty answer and not one
    // given by this listener.
    EXPECT_EQ(no.calls, 2);
}

TEST_F(ListenerBases, ChannelListenerSkipsEmptyEntriesAndRemovesWhatItAdded) {
    // Channels are plain objects here and not scene components. They end with this test body,
    // before the fixture's scene does, and the listener has been disabled by then.
    Channel coins, heroes;
    auto& l = Add<ChannelListener>("l");
    // One channel is listed twice around a null and another channel, so repeats and gaps are
    // covered in one list.
    l._invokers = {&coins, nullptr, &heroes, &coins};
    scene.Boot();
    EXPECT_EQ(coins.OnTriggeredCount(), 2u);
    coins.Invoke({});
    heroes.Invoke({});
    // The doubled channel calls the listener twice and the other one once, which gives 3.
    EXPECT_EQ(l.calls, 3);
    l.SetEnabled(false);
    // Both subscriptions to the doubled channel have to go as well as the single one; the null
    // between them is passed over on disable too.
    EXPECT_EQ(coins.OnTriggeredCount() + heroes.OnTriggeredCount(), 0u);
    coins.Invoke({});
    EXPECT_EQ(l.calls, 3);
}

}  // namespace
