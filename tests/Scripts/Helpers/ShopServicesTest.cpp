// The hero shop's pages and their helpers on small scenes: where pages start, how a drag snaps to a page, the
// page dots, the previewed hero's rotation, the shop data file and the store's video callback.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../Controllers/FakePublishers.h"
#include "../Engine/StorageTestDir.h"
#include "../EconomyFixture.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/UI/Toggle.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/ShopPanels.h"
#include "Scripts/Helpers/DataServices/ShopContent.h"
#include "Scripts/Helpers/ShopServices/PersonShopService.h"
#include "Scripts/Helpers/ShopServices/ShopPages.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Data = Assets::Scripts::Data;
namespace ShopServices = Assets::Scripts::Helpers::ShopServices;
namespace UIElements = Assets::Scripts::UIElements;
using Enum::PersonType;
using Enum::ProductionType;
using Enum::RarityType;
using Enum::ShopEvents;

// Anchors and pivot all sit at the parent's top left corner, so `position` is the offset of the
// rectangle's own top left corner, with y negative going down, and `size` is its plain width and
// height. The scroll sums below rest on this: a page at x = 500 starts 500 px right of the
// content's left edge.
Engine::RectTransform& Rect(Engine::GameObject& go, Engine::Vector2 position, Engine::Vector2 size) {
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// Hears page announcements of the publishers it is given.
struct PageProbe {
    using Packer = Corvel::EventSystems::ArgPacker<Engine::Transform*, ShopEvents>;
    // Only the event is kept, in order of arrival, so tests can count announcements and look at
    // the last one. The sender is dropped.
    void Hear(const Packer& a) { seen.push_back(a.Event); }
    template <class TPublisher>
    void Attach(TPublisher& p) {
        // The qualified name picks the publisher base by its argument types, so the call stays
        // clear for a class that publishes something else as well. The delegate is bound to this
        // very probe, which must stay where it is while events come.
        p.Corvel::EventSystems::template Publisher<Engine::Transform*, ShopEvents>::AddOnTriggered(
            Corvel::EventSystems::Delegate<void(const Packer&)>::Bind<&PageProbe::Hear>(*this));
    }
    std::vector<ShopEvents> seen;
};

// One tab service over a catalogue of the given rarities, built when its kind is announced.
struct TabScene {
    TestSupport::FrameDriver driver;
    Data::ItemLibrary catalogue;
    Data::PlayerData record = EconomyTest::AuthoredRecord();
    DisplayTest::FakePublisher<ProductionType>* tabs = nullptr;
    ShopServices::PersonShopService* service = nullptr;

    // Builds one catalogue entry per rarity in the given order, then wires the service to it. The
    // order matters, because the expected page breaks depend on which rarity follows which.
    explicit TabScene(const std::vector<RarityType>& rarities) {
        Engine::Scene& s = *driver.scene;
        catalogue.Type = ProductionType::Human;
        for (std::size_t i = 0; i < rarities.size(); ++i) {
            Data::ItemBucket entry;
            // Entry i takes the key at i + 1 in the name table, so the table's first key is left
            // out and no two entries share a key. A list of n rarities therefore needs a table of
            // at least n + 1 names.
            entry.SetKey(Enum::EnumNames<PersonType>::table[i + 1].first);
            entry.Rarity = rarities[i];
            entry.Price = 100;
            catalogue.Content().push_back(entry);
        }
        auto& root = s.CreateObject("Root");
        root.AddComponent<Engine::Canvas>();
        tabs = &root.AddComponent<DisplayTest::FakePublisher<ProductionType>>();
        auto& content = s.CreateObject("Content", &root.transform());
        Rect(content, {}, {500, 250});
        service = &root.AddComponent<ShopServices::PersonShopService>();
        service->_productionType = ProductionType::Human;
        service->_serviceLibrary = &catalogue;
        service->_container = &content.transform();
        service->_invokers = {tabs};
        // Human makes the service build its pages and Bear makes it close them. One fake publisher
        // can therefore drive both ways, depending on the kind that is announced.
        service->_initializingEvents = {ProductionType::Human};
        service->_closingEvents = {ProductionType::Bear};
        // The prefab is a function that makes a new object on each call, so every page is
        // separate. It has the size of the content, 500 by 250.
        service->_pagePrefab = Engine::Prefab<UIElements::ItemShopPage>{[](Engine::Scene& sc) -> UIElements::ItemShopPage& {
            auto& go = sc.CreateObject("Page");
            Rect(go, {}, {500, 250});
            return go.AddComponent<UIElements::ItemShopPage>();
        }};
        service->_cellTemplate = Engine::Prefab<UIElements::DisplayableItemCell>{[](Engine::Scene& sc) -> UIElements::DisplayableItemCell& {
            auto& go = sc.CreateObject("Cell");
            auto& cell = go.AddComponent<UIElements::DisplayableItemCell>();
            // The cell gets its toggle here because no authored prefab fills in the reference.
            cell.Selectable = &go.AddComponent<Engine::Toggle>();
            return cell;
        }};
        // Booting comes last, after the invokers, events, library and prefabs are in place, so the
        // service starts with its wiring complete.
        s.Boot();
    }
    // Plays the part of the tab bar. The packer carries a pointer to the scene's own player
    // record, so repeated announcements work on the same record.
    void Announce(ProductionType kind) {
        DisplayTest::FakePublisher<ProductionType>::Packer a;
        a.Event = kind;
        a.PlayerData = &record;
        tabs->Raise(a);
    }
    // Cells are children of their page, so the child count is the number of cells on it. The sizes
    // come in page order: ten White entries give 8 and 2.
    std::vector<int> PageSizes() const {
        std::vector<int> sizes;
        for (auto* page : service->Pages()) sizes.push_back(page->transform().childCount());
        return sizes;
    }
};

// A page ends at eight cells, or earlier when the rarity changes to White, Blue or Gold. In the
// mixed catalogue three White and two Green make 5, Blue opens a page that takes five Blue and two
// Violet, which makes 7, and Gold opens the last page with 2. A change to Green, Violet or Bonus
// breaks nothing.
TEST(ShopPages, PagesStartWhenFullAndAtAChangeToWhiteBlueOrGold) {
    using R = RarityType;
    const std::vector<R> twentyGreen(20, R::Green);
    struct Case {
        const char* what;
        std::vector<R> rarities;
        std::vector<int> pages;
    } cases[] = {
        {"twenty of one rarity", twentyGreen, {8, 8, 4}},
        {"a change to Blue on a page that is not full", {R::White, R::White, R::White, R::Blue, R::Blue}, {3, 2}},
        {"changes to Green and Violet", {R::White, R::Green, R::Violet, R::Green}, {4}},
        {"the mixed catalogue",
         {R::White, R::White, R::White, R::Green, R::Green, R::Blue, R::Blue, R::Blue, R::Blue, R::Blue, R::Violet, R::Violet,
          R::Gold, R::Gold},
         {5, 7, 2}},
        {"Bonus after Gold stays on the page", {R::Gold, R::Bonus, R::Bonus}, {3}},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps pages and heard events of one catalogue out of the
        // counts of the next.
        TabScene tab(c.rarities);
        PageProbe probe;
        // The probe listens before the tab is announced, since the page events checked below come
        // in answer to that announcement.
        probe.Attach(*tab.service);
        tab.Announce(ProductionType::Human);
        EXPECT_EQ(tab.PageSizes(), c.pages) << c.what;
        // One event is expected per page, not per cell: twenty Green entries give three events.
        const auto built = std::count(probe.seen.begin(), probe.seen.end(), ShopEvents::OnPageInitializated);
        EXPECT_EQ(built, static_cast<long>(c.pages.size())) << c.what;
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // heard.
        ASSERT_FALSE(probe.seen.empty());
        // The loaded event must follow the last page, because a listener may take it as the sign
        // that the set is complete.
        EXPECT_EQ(probe.seen.back(), ShopEvents::OnPagesLoaded) << c.what;
    }
}

// Ten White entries make two pages. The second Human announcement removes both before building two
// more, which gives two destroyed events, and Bear removes the new pair, which brings the total to
// four. Without the removal the sizes would read 8, 2, 8, 2.
TEST(ShopPages, ATabIsRebuiltFromScratchAndAnotherKindRemovesItsPages) {
    TabScene tab(std::vector<RarityType>(10, RarityType::White));
    PageProbe probe;
    probe.Attach(*tab.service);
    tab.Announce(ProductionType::Human);
    tab.Announce(ProductionType::Human);
    tab.driver.Step();
    EXPECT_EQ(tab.PageSizes(), (std::vector<int>{8, 2}));
    EXPECT_EQ(std::count(probe.seen.begin(), probe.seen.end(), ShopEvents::OnPageDestroyed), 2);
    tab.Announce(ProductionType::Bear);
    tab.driver.Step();
    EXPECT_TRUE(tab.service->Pages().empty());
    // The lookup by hero must be emptied together with the pages, or it would still lead to a cell
    // of a removed page.
    EXPECT_EQ(tab.service->Cell(PersonType::Vorrik), nullptr);
    EXPECT_EQ(std::count(probe.seen.begin(), probe.seen.end(), ShopEvents::OnPageDestroyed), 4);
}

// A scroll view of 500 px over three pages side by side, and the scroller between them.
struct ScrollScene {
    TestSupport::FrameDriver driver;
    Engine::RectTransform* content = nullptr;
    std::vector<Engine::Transform*> pages;
    ShopServices::ScrollFocuser* focuser = nullptr;
    DisplayTest::FakePublisher<ShopEvents, Engine::Transform*>* tab = nullptr;

    ScrollScene() {
        Engine::Scene& s = *driver.scene;
        auto& root = s.CreateObject("Root");
        root.AddComponent<Engine::Canvas>();
        tab = &root.AddComponent<DisplayTest::FakePublisher<ShopEvents, Engine::Transform*>>();
        auto& view = s.CreateObject("View", &root.transform());
        auto& viewRect = Rect(view, {100, -100}, {500, 250});
        auto& scroll = view.AddComponent<Engine::ScrollArea>();
        auto& contentObject = s.CreateObject("Content", &view.transform());
        // The content is three pages of 500 px wide, so page i is in view when the content's x is
        // -500 * i: 0, -500 or -1000.
        content = &Rect(contentObject, {}, {1500, 250});
        scroll.viewport = &viewRect;
        scroll.content = content;
        focuser = &view.AddComponent<ShopServices::ScrollFocuser>();
        focuser->ScrollRect = &scroll;
        focuser->Content = content;
        focuser->_invokers = {tab};
        s.Boot();
        // Pages are made and announced after the boot, one by one from left to right, as a tab
        // service would do it. The scroller learns of them through its invoker alone.
        for (int i = 0; i < 3; ++i) {
            auto& page = s.CreateObject("Page" + std::to_string(i), &contentObject.transform());
            Rect(page, {500.0f * static_cast<float>(i), 0}, {500, 250});
            pages.push_back(&page.transform());
            Raise(ShopEvents::OnPageInitializated, &page.transform());
        }
        Settle();
    }
    void Raise(ShopEvents e, Engine::Transform* page) {
        DisplayTest::FakePublisher<ShopEvents, Engine::Transform*>::Packer a;
        a.Event = e;
        a.Sender = page;
        tab->Raise(a);
    }
    // Long enough for a snap to finish. Checks made sooner could find the content between two
    // pages.
    void Settle() { driver.StepSeconds(0.6); }
    // The player drags by `dx` (positive to the right) and lets go.
    void Drag(float dx) {
        // The content is moved directly between the two pointer calls, so the scroller sees just
        // where it stood at the press and where it stands at the release. No input frames are
        // involved.
        focuser->OnPointerDown();
        content->anchoredPosition.x += dx;
        focuser->OnPointerUp();
        Settle();
    }
    // Finds the page whose resting place is within half a pixel of the content's x: -500.2 gives
    // 1. A result of -1 means that the content rests between pages, so a snap that stopped halfway
    // fails the comparison.
    int Shown() const {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (std::abs(content->anchoredPosition.x + 500.0f * static_cast<float>(i)) < 0.5f) return static_cast<int>(i);
        return -1;
    }
};

// A drag of 150 px springs back and one of 250 px turns the page, so the limit lies between them.
// Dragging left, with a negative value, goes to the next page. From page 0, -1100 leaves the
// content nearest to page 2 at -1000, yet the result must be page 1.
TEST(ShopScroll, ADragSnapsToTheNearPageMovingOnePageAtMostAndOnlyWhenLongEnough) {
    struct Case {
        int from;
        float drag;
        int to;
    } cases[] = {
        {0, -150, 0}, {0, -250, 1}, {1, 150, 1}, {1, 250, 0}, {1, -150, 1}, {1, -250, 2},
        {0, 250, 0},    // the first page has none before it
        {2, -250, 2},   // nor the last one after it
        {0, -1100, 1},  // across two pages: still one
    };
    for (const Case& c : cases) {
        ScrollScene s;
        ASSERT_EQ(s.Shown(), 0);
        // The starting page is reached by a focus event and not by a drag, so a failure in the
        // drag rule can't spoil the setup.
        s.Raise(ShopEvents::OnPageFocused, s.pages[static_cast<std::size_t>(c.from)]);
        s.Settle();
        ASSERT_EQ(s.Shown(), c.from);
        s.Drag(c.drag);
        EXPECT_EQ(s.Shown(), c.to) << "from page " << c.from << " dragged " << c.drag;
    }
}

TEST(ShopScroll, BuildingATabScrollsBackToItsFirstPageAndAGonePageIsForgotten) {
    ScrollScene s;
    s.Drag(-250);
    ASSERT_EQ(s.Shown(), 1);
    // The event comes before the object is destroyed, while its pointer can still be matched with
    // the scroller's list. After the destruction `pages[1]` must not be followed; Shown() uses
    // just the size of the vector.
    s.Raise(ShopEvents::OnPageDestroyed, s.pages[1]);
    s.pages[1]->gameObject().SetActive(false);
    s.driver.scene->Destroy(s.pages[1]->gameObject());
    s.driver.Step();
    // The content goes from -500 to -20, which is a short drag when measured from page 0, so it
    // springs back to 0.
    s.Drag(480);  // the page in view is gone: the drag is measured from the first page, 20 px off
    EXPECT_EQ(s.Shown(), 0);
    EXPECT_EQ(s.focuser->Panels().size(), 2u);
    // The view has to leave the first page before the next announcement, or a return to it could
    // not be seen.
    s.Raise(ShopEvents::OnPageFocused, s.pages[2]);
    s.Settle();
    s.Raise(ShopEvents::OnPageInitializated, s.pages[2]);  // a new page: back to the first
    s.Settle();
    EXPECT_EQ(s.Shown(), 0);
}

// Dots and scroller listen to each other: a tapped dot moves the scroller, and a snap of the
// scroller lights a dot. The test goes through both directions and then removes a page.
TEST(ShopDots, EveryPageHasADotTappingTheThirdShowsTheThirdPageAndAShortDragStaysThere) {
    ScrollScene s;
    Engine::Scene& scene = *s.driver.scene;
    auto& dotsObject = scene.CreateObject("Dots");
    auto& group = dotsObject.AddComponent<Engine::ToggleGroup>();
    auto& dots = dotsObject.AddComponent<ShopServices::ListOfPagesUI>();
    dots._container = &dotsObject.transform();
    dots._toggleGroup = &group;
    dots._pointerPrefab = Engine::Prefab<Engine::Toggle>{[](Engine::Scene& sc) -> Engine::Toggle& {
        auto& go = sc.CreateObject("Dot");
        Rect(go, {}, {16, 16});
        return go.AddComponent<Engine::Toggle>();
    }};
    dots._invokers = {s.tab, s.focuser};
    // The scene has booted already, so the component is switched off and on by hand to take up the
    // invokers set just above. The scroller gets the same treatment once the dots exist.
    dots.OnDisable();
    dots.OnEnable();
    s.focuser->_invokers = {s.tab, &dots};
    s.focuser->OnDisable();
    s.focuser->OnEnable();
    // The scene announced its pages before there were any dots, so they are announced again,
    // followed by the loaded event, which belongs to no single page.
    for (Engine::Transform* page : s.pages) s.Raise(ShopEvents::OnPageInitializated, page);
    s.Raise(ShopEvents::OnPagesLoaded, nullptr);
    const auto& entries = dots.Dots().Content();
    // The entries are indexed below, so the test must stop here on a wrong count.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].Pointer->isOn());  // one dot is always lit

    // The click travels from the dot through the dots component to the scroller, which has it
    // among its invokers, and the content goes to -1000.
    ASSERT_TRUE(entries[2].Pointer->Click());
    s.Settle();
    EXPECT_EQ(s.Shown(), 2);
    EXPECT_FALSE(entries[0].Pointer->isOn());
    // From -1000 to -920 is too short to turn the page.
    s.Drag(80);
    EXPECT_EQ(s.Shown(), 2);
    s.Drag(260);  // the scroller's own snap lights the page's dot
    EXPECT_EQ(s.Shown(), 1);
    EXPECT_TRUE(entries[1].Pointer->isOn());

    s.Raise(ShopEvents::OnPageDestroyed, s.pages[0]);
    s.driver.Step();
    EXPECT_EQ(dots.Dots().Content().size(), 2u);
}

struct RotatorScene {
    TestSupport::FrameDriver driver;
    DisplayTest::FakePublisher<Corvel::Services::PoolEvents, Engine::Transform*>* pool = nullptr;
    ShopServices::SkinRotator* rotator = nullptr;
    Engine::Transform* hero = nullptr;

    RotatorScene() {
        Engine::Scene& s = *driver.scene;
        // The rotator doesn't find the hero by itself. It learns from the pool's events which
        // transform to turn and in which way.
        pool = &s.CreateObject("Pool").AddComponent<DisplayTest::FakePublisher<Corvel::Services::PoolEvents, Engine::Transform*>>();
        rotator = &s.CreateObject("Rotator").AddComponent<ShopServices::SkinRotator>();
        rotator->_invokers = {pool};
        hero = &s.CreateObject("Hero").transform();
        s.Boot();
    }
    // Acts as the pool giving out the hero. The rotation type travels with the event, so each test
    // decides here whether dragging may turn it.
    void HandOut(Enum::RotationType type) {
        DisplayTest::FakePublisher<Corvel::Services::PoolEvents, Engine::Transform*>::Packer a;
        a.Event = Corvel::Services::PoolEvents::OnObjectRequired;
        a.Sender = hero;
        a.RotationType = type;
        pool->Raise(a);
    }
    // A press at x = 500, then held `offset` to the right for one second.
    float Turn(float offset) {
        Engine::InputSnapshot press;
        // The press has a frame of its own at x = 500, which gives the rotator the point from
        // which the later offset is measured.
        press.pointerDown = press.pointerHeld = true;
        press.pointerPosition = {500, 300};
        driver.input.Queue(press);
        for (int i = 0; i < 60; ++i) {
            Engine::InputSnapshot held;
            held.pointerHeld = true;
            held.pointerPosition = {500 + offset, 300};
            driver.input.Queue(held);
        }
        // One frame for the press and sixty for the hold, to match the number of queued snapshots.
        // The angle is read after the last of them.
        driver.Step(61);
        return hero->eulerAngles().y;
    }
};

TEST(ShopRotator, HoldingAFingerToTheRightTurnsTheHeroByThreeDegreesPerUnitPerSecond) {
    RotatorScene s;
    s.HandOut(Enum::RotationType::Horizontal);
    const float yaw = s.Turn(20);  // -60 degrees a second
    // The angle may be reported as -60 or as 300. Adding 60 gives 0 or 360, and the remainder by
    // 360 is 0 for both. The two degrees of slack equal about two frames of turning, at one degree
    // a frame.
    EXPECT_NEAR(std::remainder(yaw + 60.0f, 360.0f), 0.0f, 2.0f) << yaw;
}

TEST(ShopRotator, NothingTurnsWithNoHeroOnShowOrAHeroTakenToTurnVertically) {
    for (auto type : {Enum::RotationType::None, Enum::RotationType::Vertical}) {
        RotatorScene s;
        s.HandOut(type);
        // An offset of 100 would turn a horizontal hero by 300 degrees. That is not a full circle,
        // so a turn can't pass for standing still.
        EXPECT_NEAR(s.Turn(100), 0.0f, 1e-3f);
    }
    RotatorScene s;
    s.HandOut(Enum::RotationType::Horizontal);
    // The hero is first handed out as one that can turn, so the stillness checked here comes from
    // its return to the pool.
    DisplayTest::FakePublisher<Corvel::Services::PoolEvents, Engine::Transform*>::Packer back;
    back.Event = Corvel::Services::PoolEvents::OnPoolIndexCleared;
    s.pool->Raise(back);
    EXPECT_NEAR(s.Turn(100), 0.0f, 1e-3f);
}

TEST(ShopContent, TheShopFileIsReadAndAFaultNamesTheFileAndTheField) {
    namespace DataServices = Assets::Scripts::Helpers::DataServices;
    const auto shipped = DataServices::LoadShopContent(std::filesystem::path(TB_ASSETS_DIR) / "Shop.json");
    EXPECT_EQ(shipped->SlotsOnPage, 8);
    EXPECT_EQ(shipped->StoreVideoCoins, 600);
    EXPECT_EQ(shipped->Tabs.Content().size(), 4u);

    StorageTest::TempDir dir;
    // Each text has one fault, in order: a zero page size, an unknown rarity, a tint that is not a
    // colour code, a kind given twice and a missing number. Entries are named by index from zero,
    // and of two equal kinds the second one is blamed.
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"slotsOnPage": 0, "storeVideoCoins": 600, "rarities": [], "tabs": []})", "slotsOnPage"},
        {R"({"slotsOnPage": 8, "storeVideoCoins": 600, "rarities": [{"rarity": "Pink", "background": "", "tint": "#FFFFFF"}], "tabs": []})", "rarities[0].rarity"},
        {R"({"slotsOnPage": 8, "storeVideoCoins": 600, "rarities": [{"rarity": "Gold", "background": "", "tint": "gold"}], "tabs": []})", "rarities[0].tint"},
        {R"({"slotsOnPage": 8, "storeVideoCoins": 600, "rarities": [], "tabs": [{"kind": "Bear", "sprite": "x", "ratio": 1}, {"kind": "Bear", "sprite": "x", "ratio": 1}]})", "tabs[1].kind"},
        {R"({"slotsOnPage": 8, "rarities": [], "tabs": []})", "storeVideoCoins"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "Shop.json";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader opens the file. Truncating clears the previous case, which used the same
        // name.
        std::ofstream(file, std::ios::trunc) << c.text;
        try {
            (void)DataServices::LoadShopContent(file);
            // Reached only if the loader accepts the text. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << c.field << " should be refused";
        } catch (const Engine::FatalError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Shop.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }

    // Every rarity that a catalogue uses needs a background.
    DataServices::ShopContent noGold;
    noGold.Rarities.Content() = shipped->Rarities.Content();
    // Everything but Gold stays, so the refusal can come only from the one rarity that the
    // catalogue below uses.
    std::erase_if(noGold.Rarities.Content(), [](const Data::ShopRarityBucket& b) { return b.Key() == RarityType::Gold; });
    Data::ItemLibrary catalogue;
    Data::ItemBucket gold;
    gold.SetKey(PersonType::BearGold);
    gold.Rarity = RarityType::Gold;
    catalogue.Content().push_back(gold);
    EXPECT_THROW(DataServices::CheckShopRarities(noGold, {&catalogue}), Engine::FatalError);
    // The same catalogue passes with the shipped rarities, which shows that the entry itself is
    // not what was refused.
    EXPECT_NO_THROW(DataServices::CheckShopRarities(*shipped, {&catalogue}));
}

// The callback's argument says whether the video was watched to the end. Coins go from 0 to 600 on
// true, the same amount as `storeVideoCoins` in the shop file, and stay as they were on false.
TEST(StorePanel, AVideoThatWasNotWatchedPaysNothing) {
    EconomyTest::Economy economy;
    auto& store = economy.scene().CreateObject("Store").AddComponent<Assets::Scripts::Controllers::StoreUIController>();
    store._dataManager = economy.data;
    economy.Start();
    store.AdsStoreCoinsCallback(false);
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), 0);
    store.AdsStoreCoinsCallback(true);
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), 600);
    store.AdsStoreCoinsOnClick();  // no advertising manager: nothing happens
    EXPECT_EQ(economy.record().CoinBucket.Valuation(), 600);
}

}  // namespace

namespace {

TEST(ShopSelector, AButtonShowsItsCanvasAndClosingTheShopHidesThemAll) {
    TestSupport::FrameDriver driver;
    Engine::Scene& s = *driver.scene;
    auto& state = s.CreateObject("Shop").AddComponent<DisplayTest::FakePublisher<Enum::LevelManagerEvents>>();
    auto& selector = s.CreateObject("Selector").AddComponent<ShopServices::ShopSelector>();
    selector._invokers = {&state};
    std::vector<Engine::Canvas*> canvases;
    std::vector<Engine::Button*> buttons;
    for (int i = 0; i < 2; ++i) {
        auto& go = s.CreateObject("Sub" + std::to_string(i));
        canvases.push_back(&go.AddComponent<Engine::Canvas>());
        // Both canvases start hidden, so one that is seen later was shown by its button.
        canvases.back()->SetEnabled(false);
        buttons.push_back(&s.CreateObject("Button" + std::to_string(i)).AddComponent<Engine::Button>());
        ShopServices::ShopSelectionBucket entry;
        // Each entry ties one button to one canvas. The whole list is filled before the boot, so
        // the selector starts with both pairs.
        entry.SetKey(i);
        entry.Button = buttons.back();
        entry.ProductionCanvas = canvases.back();
        selector._shopSelectionLibrary.Content().push_back(entry);
    }
    s.Boot();
    state.Raise(Enum::LevelManagerEvents::OnStateCreated);
    // The click has to be accepted before the canvases say anything about the selector, so a
    // refused one ends the test.
    ASSERT_TRUE(buttons[1]->Click());
    EXPECT_FALSE(canvases[0]->enabled());
    EXPECT_TRUE(canvases[1]->enabled());
    ASSERT_TRUE(buttons[0]->Click());
    EXPECT_TRUE(canvases[0]->enabled());
    EXPECT_TRUE(canvases[1]->enabled());  // a button leaves the other canvases as they are
    state.Raise(Enum::LevelManagerEvents::OnCloseStateLoaded);
    EXPECT_FALSE(canvases[0]->enabled());
    EXPECT_FALSE(canvases[1]->enabled());
}

}  // namespace
