// Eventable services (a listener with a library keyed by its event), action tables, and the cell-list
// services that route their authored event lists through an action table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Services/ActionLibrary.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "FrameDriver.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace {

using Assets::Scripts::Enum::LevelManagerEvents;
using Corvel::EventSystems::ArgPacker;
using Journal = std::vector<std::string>;
using Packer = ArgPacker<Engine::Component*, LevelManagerEvents>;

class StatePublisher : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    // Listeners run inside this call, so tests can read a service's journal on the next line.
    void Raise(LevelManagerEvents e) {
        Packer a;
        a.Sender = this;
        a.Event = e;
        RaiseOnTriggered(a);
    }
};

// --- Eventable service --------------------------------------------------------------------------------------

class NoteBucket : public Corvel::LibS::ParametersBucket<LevelManagerEvents> {
public:
    std::string Note;
};
class NoteLibrary : public Corvel::LibS::LinkedLibrary<LevelManagerEvents, NoteBucket> {};

// Applies the note of the announced event's entry, the way the game's services do.
class NoteService : public Corvel::Services::EventableService<LevelManagerEvents, NoteBucket, NoteLibrary> {
public:
    Journal journal;
    // The lookup goes through ServiceLibrary() and not the _serviceLibrary field, so a library set
    // later by SetServiceLibrary is the one consulted. Item gives null for an event without an
    // entry, and the event is then ignored.
    void RequireUpdate(const Announcement& args) override {
        if (const NoteBucket* entry = ServiceLibrary()->Item(args.Event)) journal.push_back(entry->Note);
    }
};

NoteBucket Note(LevelManagerEvents e, std::string note) {
    NoteBucket b;
    b.SetKey(e);
    b.Note = std::move(note);
    return b;
}

TEST(EventableService, AppliesTheFirstEntryOfTheEventAndIgnoresEventsWithoutOne) {
    TestSupport::FrameDriver driver;
    auto& go = driver.scene->CreateObject("Service");
    auto& publisher = go.AddComponent<StatePublisher>();
    auto& service = go.AddComponent<NoteService>();
    // The invoker has to be listed before Boot, because the service subscribes when it is enabled.
    service._invokers = {Engine::Ref<Engine::Component>(&publisher)};
    // Both entries share one key and both stay in the library; the lookup stops at the first, so
    // "second" is never journalled.
    service._serviceLibrary.Content() = {Note(LevelManagerEvents::OnStartStateLoaded, "first"),
                                         Note(LevelManagerEvents::OnStartStateLoaded, "second")};
    driver.scene->Boot();
    publisher.Raise(LevelManagerEvents::OnCloseStateLoaded);  // no entry
    publisher.Raise(LevelManagerEvents::OnStartStateLoaded);
    EXPECT_EQ(service.journal, (Journal{"first"}));

    NoteLibrary replacement;
    replacement.Content() = {Note(LevelManagerEvents::OnCloseStateLoaded, "closed")};
    // The replacement works at once, without re-enabling the service: the close event that was
    // ignored above now finds an entry.
    service.SetServiceLibrary(&replacement);
    publisher.Raise(LevelManagerEvents::OnCloseStateLoaded);
    EXPECT_EQ(service.journal, (Journal{"first", "closed"}));
}

// --- Action table --------------------------------------------------------------------------------------------

struct Target {
    Journal journal;
    void A(const Packer&) { journal.push_back("A"); }
    void B(const Packer&) { journal.push_back("B"); }
};

TEST(ActionLibrary, AddKeepsDuplicatesButDispatchRunsOnlyTheFirstAndAnEmptyActionDoesNothing) {
    using Library = Corvel::Services::ActionLibrary<LevelManagerEvents>;
    using Handler = Library::Handler;
    Target t;
    Library table;
    // Bind ties the handler to this very Target and not to a copy, which is why the calls show up
    // in t.journal. The target therefore has to outlive any dispatch.
    table.Add(LevelManagerEvents::OnStartStateLoaded, Handler::Bind<&Target::A>(t));
    table.Add(LevelManagerEvents::OnStartStateLoaded, Handler::Bind<&Target::B>(t));
    table.Add(LevelManagerEvents::OnCloseStateLoaded, Handler());
    // Add neither merges equal keys nor rejects an empty handler, so all three entries are
    // counted.
    EXPECT_EQ(table.Content().size(), 3u);

    Packer args;
    args.Event = LevelManagerEvents::OnStartStateLoaded;
    // True means that an action ran. An entry with an empty action and an event with no entry both
    // give false, so a caller cannot tell those two apart.
    EXPECT_TRUE(table.Dispatch(args));
    args.Event = LevelManagerEvents::OnCloseStateLoaded;
    EXPECT_FALSE(table.Dispatch(args));  // an entry without an action
    args.Event = LevelManagerEvents::OnSetupStateLoaded;
    EXPECT_FALSE(table.Dispatch(args));  // no entry
    // B was registered for the same event but is shadowed by A, which was added first.
    EXPECT_EQ(t.journal, (Journal{"A"}));

    table.Clear();
    EXPECT_TRUE(table.Content().empty());
}

// --- Cell-list services ------------------------------------------------------------------------------------

class NumberCell : public Corvel::Displayables::DisplayableCellUI<int, int> {
public:
    // -1 marks a cell that is not in use: Initialize raises it to 0, Invoke counts up from there
    // and Close puts it back to -1.
    int progress = -1;
    // Only the holder index is kept; the other two arguments play no part in these tests.
    void SetCell(int, const Engine::Sprite&, int holder) override { SetHolder(holder); }
    void SetProgress(int n) override { progress = n; }
};
class NumberContainer : public Corvel::Services::UIContainer<NumberCell> {};

// Builds one cell per container element, counts on Invoke, resets and forgets on Close; logs each step.
class NumberService
    : public Corvel::Services::StableDisplayableService<LevelManagerEvents, int, NumberCell, NumberContainer, int> {
public:
    Journal journal;
    // Hands the event to the action table, which calls Initialize, Invoke or Close according to
    // the authored lists. An event in none of them does nothing.
    void RequireUpdate(const Packer& args) override { Dispatch(args); }
    // Gives each cell its position as holder and files it under the same number, so two cells get
    // 0 and 1. Entries are appended, so a Close belongs between two runs.
    void Initialize(const Packer&) override {
        journal.push_back("Initialize");
        int index = 0;
        for (NumberCell* cell : Container()->Elements) {
            cell->SetCell(0, {}, index);
            cell->SetProgress(0);
            Corvel::Displayables::DisplayableCellBucket<int, NumberCell, int> entry;
            // The increment comes after SetCell has used the index, which keeps the holder and the
            // key equal.
            entry.SetKey(index++);
            entry.Cell = cell;
            _displayableCellLibrary.Content().push_back(entry);
        }
    }
    void Invoke(const Packer&) override {
        journal.push_back("Invoke");
        // Only the cell under key 0 counts, so the second cell stays at 0. With nothing
        // initialised the call is still journalled, but no cell changes.
        if (auto* entry = _displayableCellLibrary.Item(0)) entry->Cell->SetProgress(entry->Cell->progress + 1);
    }
    void Close(const Packer&) override {
        journal.push_back("Close");
        // The cells are reset through the library's entries, so this has to happen before the
        // entries are cleared.
        for (auto& entry : _displayableCellLibrary.Content()) entry.Cell->SetProgress(-1);
        _displayableCellLibrary.Content().clear();
    }
    // Counts the entries made by Initialize, not the cells in the scene: 2 after Initialize and 0
    // after Close.
    [[nodiscard]] std::size_t Shown() const { return _displayableCellLibrary.Content().size(); }
};

struct CellScene {
    TestSupport::FrameDriver driver;
    StatePublisher* publisher = nullptr;
    NumberService* service = nullptr;
    std::vector<NumberCell*> cells;

    // Builds the publisher, two cells and the service on one object. The event lists, the
    // container and the invoker are all set before Boot, because enabling the service subscribes
    // it and builds its action table from the lists.
    CellScene(std::vector<LevelManagerEvents> init, std::vector<LevelManagerEvents> invoke, std::vector<LevelManagerEvents> close) {
        auto& go = driver.scene->CreateObject("List");
        publisher = &go.AddComponent<StatePublisher>();
        auto& container = go.AddComponent<NumberContainer>();
        for (int i = 0; i < 2; ++i) {
            cells.push_back(&driver.scene->CreateObject("Cell", &go.transform()).AddComponent<NumberCell>());
            container.Elements.push_back(cells.back());
        }
        service = &go.AddComponent<NumberService>();
        service->_invokers = {Engine::Ref<Engine::Component>(publisher)};
        service->SetContainer(&container);
        service->SetInitializingEvents(std::move(init));
        service->SetInvokingEvents(std::move(invoke));
        service->SetClosingEvents(std::move(close));
        driver.scene->Boot();
    }
    void Raise(LevelManagerEvents e) { publisher->Raise(e); }
};

constexpr auto kCreated = LevelManagerEvents::OnStateCreated;
constexpr auto kSetup = LevelManagerEvents::OnSetupStateLoaded;
constexpr auto kClosed = LevelManagerEvents::OnCloseStateLoaded;
// Stands for an event outside the lists, until the last test puts it in one.
constexpr auto kOther = LevelManagerEvents::OnUnitMoved;

TEST(DisplayableService, RoutesEachListedEventToItsOperationAndIgnoresTheRest) {
    CellScene s({kCreated}, {kSetup}, {kClosed});
    s.Raise(kOther);
    EXPECT_TRUE(s.service->journal.empty());
    s.Raise(kCreated);
    s.Raise(kSetup);
    // Initialize set this to 0 and the single Invoke made it 1.
    EXPECT_EQ(s.cells[0]->progress, 1);
    EXPECT_EQ(s.cells[1]->Holder(), 1);
    s.Raise(kClosed);
    EXPECT_EQ(s.service->journal, (Journal{"Initialize", "Invoke", "Close"}));
    EXPECT_EQ(s.cells[0]->progress, -1);
    EXPECT_EQ(s.service->Shown(), 0u);
}

TEST(DisplayableService, TheFirstListingOfAnEventWins) {
    // Listed to initialize and to close: Initialize only. Listed to invoke twice and to close: Invoke, once.
    CellScene s({kCreated}, {kSetup, kSetup}, {kCreated, kSetup});
    // Both events are also in the closing list, but those entries come later in the table, and
    // dispatch stops at the first match.
    s.Raise(kCreated);
    s.Raise(kSetup);
    EXPECT_EQ(s.service->journal, (Journal{"Initialize", "Invoke"}));
    EXPECT_EQ(s.service->Actions().Content().size(), 5u);  // one entry per listed occurrence
}

TEST(DisplayableService, ReEnablingRebuildsTheTableOnceAndKeepsTheCells) {
    CellScene s({kCreated}, {kSetup}, {kClosed});
    s.Raise(kCreated);
    s.Raise(kSetup);
    s.service->SetEnabled(false);
    // Disabling empties the table, so the next enable starts from nothing.
    EXPECT_TRUE(s.service->Actions().Content().empty());
    s.Raise(kSetup);  // not heard while disabled
    s.service->SetEnabled(true);
    s.service->SetEnabled(false);
    s.service->SetEnabled(true);
    // One entry for each of the three lists. Had the table not been emptied on disable, the boot
    // and two further enables would have left 9.
    EXPECT_EQ(s.service->Actions().Content().size(), 3u);
    // The cell entries live apart from the action table and survive the toggling, so no second
    // Initialize is needed before the next Invoke.
    EXPECT_EQ(s.service->Shown(), 2u);
    EXPECT_EQ(s.cells[0]->progress, 1);
    s.Raise(kSetup);
    EXPECT_EQ(s.service->journal, (Journal{"Initialize", "Invoke", "Invoke"}));
}

TEST(DisplayableService, WithEmptyListsItIsSubscribedButNeverTouchesItsCells) {
    CellScene s({}, {}, {});
    // The subscription does not depend on the lists: the service hears each event and finds no
    // action for it.
    EXPECT_EQ(s.publisher->OnTriggeredCount(), 1u);
    for (auto e : {kCreated, kSetup, kClosed}) s.Raise(e);
    EXPECT_TRUE(s.service->journal.empty());
    EXPECT_EQ(s.cells[0]->progress, -1);
}

TEST(DisplayableService, AReplacedListCountsFromTheNextEnable) {
    CellScene s({kCreated}, {kSetup}, {kClosed});
    // The setters change only the stored lists, which the getters show at once; the table built at
    // the last enable stays in force until the next one.
    s.service->SetClosingEvents({kOther});
    s.service->SetInvokingEvents({kClosed});
    EXPECT_EQ(s.service->ClosingEvents(), (std::vector{kOther}));
    EXPECT_EQ(s.service->InvokingEvents(), (std::vector{kClosed}));
    s.Raise(kCreated);
    s.Raise(kClosed);  // still the old table: Close
    EXPECT_EQ(s.service->journal, (Journal{"Initialize", "Close"}));
    s.service->SetEnabled(false);
    s.service->SetEnabled(true);
    // Close has emptied the cell library, so the cells are initialised afresh before the new
    // Invoke and Close routes are tried.
    s.Raise(kCreated);
    s.Raise(kClosed);  // now Invoke
    s.Raise(kOther);   // now Close
    EXPECT_EQ(s.service->journal, (Journal{"Initialize", "Close", "Initialize", "Invoke", "Close"}));
}

}  // namespace
