// The connector path: connectors deliver any payload, connector listeners subscribe while enabled and pass
// their own payload type on, relays pass events to an output connector, the module routes by event and the
// connector-bound service looks its entries up.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Corvel/Advanced/DI/Annunciator.h"
#include "Corvel/Advanced/DI/Connector.h"
#include "Corvel/Advanced/DI/DependencyInjection.h"
#include "Corvel/Advanced/Services/ConnectorEventableService.h"
#include "Corvel/Advanced/Services/EventableModule.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "FrameDriver.h"

namespace {

using Corvel::DI::AnnunciationEvents;
using Corvel::DI::Connector;
using Corvel::Interfaces::IEventable;
using Corvel::Interfaces::IPackable;

// A payload that names its event and carries a word.
class Step final : public IEventable<AnnunciationEvents> {
public:
    explicit Step(AnnunciationEvents event = AnnunciationEvents::OnSetupStateLoaded, std::string word = {})
        : event_(event), word(std::move(word)) {}
    [[nodiscard]] AnnunciationEvents Event() const override { return event_; }
    void SetEvent(AnnunciationEvents event) override { event_ = event; }

private:
    AnnunciationEvents event_;

public:
    std::string word;
};

// Carries no event and is not a Step, which makes it the wrong payload for a Listener although a
// connector accepts it.
class Other final : public IPackable {};

class StepConnector final : public Connector {};

// Records every payload with its own name, in a log shared by the test.
class Listener final : public Corvel::DI::DependencyInjectionSO<Step, Connector> {
public:
    // Must be set before the first payload arrives, since RequireUpdate uses it directly; Listen
    // does so. Several listeners write to one log, so its order shows the order of the calls.
    std::vector<std::string>* log = nullptr;
    void RequireUpdate(const Step& args) override { log->push_back(gameObject().name + ":" + args.word); }
};

struct ConnectorFixture : ::testing::Test {
    // Connectors are assets: they outlive the scene, whose listeners leave them when they go.
    Connector connector, second;
    StepConnector in, out;
    TestSupport::FrameDriver driver;
    // Bound from `driver`, so it has to stay declared after it.
    Engine::Scene& scene = *driver.scene;
    std::vector<std::string> log;

    // Call this before scene.Boot(). The component is added first and gets its connectors
    // afterwards; it subscribes to them when the scene boots. The list may hold null and repeated
    // entries.
    Listener& Listen(const char* name, std::vector<Connector*> invokers) {
        auto& listener = scene.CreateObject(name).AddComponent<Listener>();
        listener.log = &log;
        listener._invokers = std::move(invokers);
        return listener;
    }
};

TEST_F(ConnectorFixture, AConnectorWithNoHandlerDoesNothing) {
    connector.Invoke(Step());
    EXPECT_EQ(connector.OnTriggeredCount(), 0u);
}

// The null entry is skipped at boot, and the repeated one subscribes b twice, so `connector`
// starts with three handlers: one of a and two of b.
TEST_F(ConnectorFixture, ListenersHearWhileEnabledInSubscriptionOrderAndAReEnabledOneComesLast) {
    Listen("a", {&connector, nullptr});
    auto& b = Listen("b", {&connector, &connector, &second});
    scene.Boot();
    connector.Invoke(Step(AnnunciationEvents::OnSetupStateLoaded, "1"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:1"}));  // listed twice: called twice

    log.clear();
    // Disabling has to remove both of b's subscriptions, not just one: the count on `connector`
    // falls from three to one, and on `second` from one to zero.
    b.SetEnabled(false);
    EXPECT_EQ(connector.OnTriggeredCount(), 1u);
    EXPECT_EQ(second.OnTriggeredCount(), 0u);
    connector.Invoke(Step(AnnunciationEvents::OnSetupStateLoaded, "2"));
    // Enabling subscribes anew at the end of the list, which puts both of b's calls after a's.
    b.SetEnabled(true);
    connector.Invoke(Step(AnnunciationEvents::OnSetupStateLoaded, "3"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "a:3", "b:3", "b:3"}));
}

TEST_F(ConnectorFixture, ADestroyedListenerLeavesTheConnector) {
    auto& a = Listen("a", {&connector});
    scene.Boot();
    scene.Destroy(a.gameObject());
    // The count is read only after a frame has run. A handler still left in the connector would
    // make the next Invoke call into a destroyed component.
    driver.Step();
    EXPECT_EQ(connector.OnTriggeredCount(), 0u);
    connector.Invoke(Step());
    EXPECT_TRUE(log.empty());
}

TEST_F(ConnectorFixture, APayloadOfAnotherTypeIsDroppedWithAWarning) {
    Listen("a", {&connector});
    scene.Boot();
    // The capture has to exist before the Invoke, or the warning would pass unrecorded.
    Engine::LogCapture capture;
    connector.Invoke(Other());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("dropped a payload", Engine::LogLevel::Warning));
}

// --- Relays ---------------------------------------------------------------------------------------------------

class Echo final : public Corvel::DI::DualAnnunciator<StepConnector, Step> {
public:
    // Sends a new Step with the same event and an exclamation mark added to the word; without an
    // output connector it stays silent. The output must not be among its own `_invokers`: each
    // Invoke would come straight back with one more mark, without end.
    void RequireUpdate(const Step& args) override {
        if (_connector) _connector->Invoke(Step(args.Event(), args.word + "!"));
    }
};

class Holder final : public Corvel::DI::Annunciator<StepConnector> {};

// The payload goes from the holder into `in`, through the echo to `out`, and on to the listener,
// so "hi" is logged as "heard:hi!". The whole chain runs within the one Invoke, as the log is
// checked right after it.
TEST_F(ConnectorFixture, ARelayPassesWhatItHearsOnToItsOutputConnector) {
    auto& echo = scene.CreateObject("Echo").AddComponent<Echo>();
    echo._invokers = {&in};
    echo.SetConnector(&out);
    Listen("heard", {&out});
    auto& holder = scene.CreateObject("Holder").AddComponent<Holder>();
    holder.SetConnector(&in);
    scene.Boot();
    holder.Connector()->Invoke(Step(AnnunciationEvents::OnStartStateLoaded, "hi"));
    EXPECT_EQ(log, (std::vector<std::string>{"heard:hi!"}));
    EXPECT_EQ(echo.Connector(), &out);
}

// --- EventableModule ----------------------------------------------------------------------------------------

class Module final : public Corvel::Services::EventableModule<AnnunciationEvents, Step, Connector> {
public:
    std::vector<std::string> calls;

protected:
    void OnInitialized(const Step& args) override { calls.push_back("init:" + args.word); }
    void OnInvoked(const Step& args) override { calls.push_back("invoke:" + args.word); }
    // Disabling empties the module's action table while one of its actions is still being carried
    // out, so the routing code must not rely on that table once an operation has returned.
    void OnClosed(const Step& args) override {
        calls.push_back("close:" + args.word);
        SetEnabled(false);  // an operation may disable its module mid-route
    }
};

// The base fixture is built first, so `scene` is ready when the module is created. Tests fill the
// event lists before Boot, when the action table is made from them.
struct ModuleFixture : ConnectorFixture {
    Module& module = scene.CreateObject("Module").AddComponent<Module>();
    ModuleFixture() { module._invokers = {&connector}; }
    void Raise(AnnunciationEvents event, const char* word) { connector.Invoke(Step(event, word)); }
};

TEST_F(ModuleFixture, EachEventGoesToTheOperationOfItsFirstListingAndAnUnlistedOneIsIgnored) {
    module._initializingEvents = {AnnunciationEvents::OnSetupStateLoaded};
    module._invokingEvents = {AnnunciationEvents::OnStartStateLoaded};
    module._closingEvents = {AnnunciationEvents::OnSetupStateLoaded, AnnunciationEvents::OnExitStateLoaded};
    scene.Boot();
    // One initializing, one invoking and two closing listings make four: an event listed twice
    // keeps both entries. OnSetupStateLoaded is in the initializing and the closing list, and the
    // lookup takes the first, so "a" yields only "init:a".
    EXPECT_EQ(module.Actions().Content().size(), 4u);
    Raise(AnnunciationEvents::OnSetupStateLoaded, "a");
    Raise(AnnunciationEvents::OnStartStateLoaded, "b");
    Raise(AnnunciationEvents::OnExitStateLoaded, "c");
    Raise(AnnunciationEvents::OnStartStateLoaded, "d");  // closed: disabled, deaf
    EXPECT_EQ(module.calls, (std::vector<std::string>{"init:a", "invoke:b", "close:c"}));
    EXPECT_TRUE(module.Actions().Content().empty());
}

TEST_F(ModuleFixture, AfterADisableAndAnEnableEachEventIsRoutedOnce) {
    module._invokingEvents = {AnnunciationEvents::OnStartStateLoaded};
    scene.Boot();
    // If disabling left anything behind, three rounds after the boot would add up to four table
    // entries and four subscriptions, and "x" would be routed more than once.
    for (int i = 0; i < 3; ++i) {
        module.SetEnabled(false);
        module.SetEnabled(true);
    }
    Raise(AnnunciationEvents::OnStartStateLoaded, "x");
    EXPECT_EQ(module.calls, std::vector<std::string>{"invoke:x"});
    EXPECT_EQ(module.Actions().Content().size(), 1u);
    EXPECT_EQ(connector.OnTriggeredCount(), 1u);
}

TEST_F(ModuleFixture, AModuleWithNoListsHearsButDoesNothing) {
    scene.Boot();
    // The module is subscribed and receives this payload, but its empty table offers no operation
    // for the event.
    Raise(AnnunciationEvents::OnSetupStateLoaded, "a");
    EXPECT_TRUE(module.calls.empty());
}

// --- ConnectorEventableService ----------------------------------------------------------------------------------

struct WordBucket : Corvel::LibS::ParametersBucket<AnnunciationEvents> {
    std::string suffix;
};
struct WordLibrary : Corvel::LibS::LinkedLibrary<AnnunciationEvents, WordBucket> {};

class Words final : public Corvel::Services::ConnectorEventableService<AnnunciationEvents, Step, WordBucket, WordLibrary, Connector> {
public:
    std::vector<std::string> said;
    // Item gives null for an event without an entry, and the payload is then passed over in
    // silence. With several entries under one key it gives the first.
    void RequireUpdate(const Step& args) override {
        if (const WordBucket* entry = _serviceLibrary.Item(args.Event())) said.push_back(args.word + entry->suffix);
    }
};

TEST_F(ConnectorFixture, TheConnectorBoundServiceAppliesTheFirstEntryOfTheEvent) {
    auto& words = scene.CreateObject("Words").AddComponent<Words>();
    words._invokers = {&connector};
    WordLibrary library;
    // `second` here is a bucket and hides the fixture's connector of the same name.
    WordBucket first, second, other;
    first.SetKey(AnnunciationEvents::OnStartStateLoaded);
    first.suffix = "-1";
    // The copy takes the key along, so both entries answer to OnStartStateLoaded and differ only
    // in their suffix. Their order in the library decides: "go" becomes "go-1".
    second = first;
    second.suffix = "-2";
    other.SetKey(AnnunciationEvents::OnExitStateLoaded);
    other.suffix = "-x";
    library.Content() = {first, second, other};
    words.SetServiceLibrary(&library);
    words.SetServiceLibrary(nullptr);  // ignored
    scene.Boot();
    connector.Invoke(Step(AnnunciationEvents::OnStartStateLoaded, "go"));
    connector.Invoke(Step(AnnunciationEvents::OnSetupStateLoaded, "no"));
    EXPECT_EQ(words.said, std::vector<std::string>{"go-1"});
    // Three entries show that the library set first is still in place after the null call.
    EXPECT_EQ(words.ServiceLibrary()->Content().size(), 3u);
}

}  // namespace
