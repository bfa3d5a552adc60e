#include <memory>

#include <gtest/gtest.h>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "FakePublishers.h"
#include "FrameDriver.h"
#include "Scripts/Helpers/StatServices/StandingsServices.h"

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Enum = Assets::Scripts::Enum;
using Controllers::Markable;
using Enum::LevelManagerEvents;
using Modes = DisplayTest::FakePublisher<LevelManagerEvents>;

// A racer is both a scene component, which gives it a transform, and a publisher, which lets a
// service subscribe to its moves.
class FakeRacer : public Engine::Component, public Corvel::EventSystems::PublisherOf<Markable> {
public:
    Enum::UnitType type = Enum::UnitType::Enemy;
    [[nodiscard]] Enum::UnitType Type() const override { return type; }
    void SetType(Enum::UnitType t) override { type = t; }
    [[nodiscard]] Engine::Vector3 GetPosition() const override { return transform().position(); }
    // The position is set before the event is raised, so a handler that calls GetPosition during
    // the event already sees the new place.
    void MoveTo(float x) {
        transform().SetPosition({x, 0, 0});
        Packer args;
        args.Event = LevelManagerEvents::OnUnitMoved;
        args.Sender = this;
        RaiseOnTriggered(args);
    }
};

// Colours at 8 bits per channel, as the cells keep them.
const Engine::Color kPlayerText{1, 153 / 255.0f, 0, 1}, kRivalText{51 / 255.0f, 51 / 255.0f, 153 / 255.0f, 1};

struct Standings : ::testing::Test {
    Standings() {
        modes = &scene().CreateObject("Modes").AddComponent<Modes>();
        finish = &scene().CreateObject("Finish").transform();
        // The racers move along x only, so the distance left is 100 minus x: a racer at 70 has 30
        // to go.
        finish->SetPosition({100, 0, 0});
        // Two schemes: the finish bar always takes Default, the standings the announced one.
        for (Enum::ColorScheme scheme : {Enum::ColorScheme::Default, Enum::ColorScheme::Frost}) {
            Controllers::UnitCellColorizedBucket entry;
            entry.SetKey(scheme);
            for (auto [unit, color] : {std::pair{Enum::UnitType::Player, kPlayerText}, std::pair{Enum::UnitType::Enemy, kRivalText}}) {
                Controllers::UnitCellDecorationBucket look;
                look.SetKey(unit);
                // The sprite name joins scheme and unit, as in "Frost-Player", so one string
                // comparison shows which of the four looks a cell received.
                look.Sprite.name = std::string(Enum::NameOf(scheme)) + "-" + std::string(Enum::NameOf(unit));
                look.TextColor = color;
                entry.Persons.Content().push_back(look);
            }
            looks.Content().push_back(entry);
        }
    }
    Engine::Scene& scene() { return *driver.scene; }
    FakeRacer& Racer(float x, Enum::UnitType type = Enum::UnitType::Enemy) {
        auto& r = scene().CreateObject("Racer").AddComponent<FakeRacer>();
        r.transform().SetPosition({x, 0, 0});
        r.type = type;
        // Creation order is kept here, so racers[i] is also the i-th racer in the announcement.
        // The list only points at components that live in the scene.
        racers.push_back(&r);
        return r;
    }
    // Every announcement carries the full payload, the closing one included, and always names
    // Frost. A Default look on a cell therefore can't have come from the event.
    void Announce(LevelManagerEvents event) {
        Modes::Packer args;
        args.Event = event;
        args.FinishTransform = finish;
        args.ColorScheme = Enum::ColorScheme::Frost;
        for (FakeRacer* r : racers) args.Markables.push_back(r);
        modes->Raise(args);
    }

    Controllers::StatsService& Stats(int cells) {
        auto& panel = scene().CreateObject("Standings");
        auto& container = panel.AddComponent<Controllers::StatsDisplayUIContainer>();
        for (int i = 0; i < cells; ++i) {
            auto& object = scene().CreateObject("Cell", &panel.transform());
            object.AddComponent<Engine::RectTransform>().SetSize({300, 50});
            auto& cell = object.AddComponent<Controllers::DisplayableStatsCellUI>();
            cell._progressText = &object.AddComponent<Engine::Label>();
            cell._texts = {cell._progressText};
            cell._cellImage = &object.AddComponent<Engine::Image>();
            container.Elements.push_back(&cell);
        }
        auto& stats = panel.AddComponent<Controllers::StatsService>();
        stats._invokers = {modes};
        stats._container = &container;
        stats._cellDecorationLibrary = &looks;
        stats._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        stats._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        return stats;
    }
    // The player ahead at 70, rivals at 60 and 50, three cells, and the race set up.
    Controllers::StatsService& ThreeRacersSetUp() {
        Racer(70, Enum::UnitType::Player);
        Racer(60);
        Racer(50);
        auto& stats = Stats(3);
        scene().Boot();
        Announce(LevelManagerEvents::OnSetupStateLoaded);
        return stats;
    }
    static float Width(const Controllers::DisplayableStatsCellUI* cell) {
        return cell->gameObject().GetComponent<Engine::RectTransform>()->Size().x;
    }
    static std::string Place(const Controllers::DisplayableStatsCellUI* cell) { return cell->_progressText->text(); }

    TestSupport::FrameDriver driver;
    Controllers::UnitCellColorizedLibrary looks;
    Modes* modes = nullptr;
    Engine::Transform* finish = nullptr;
    std::vector<FakeRacer*> racers;
};

TEST_F(Standings, CellsStartInAnnouncedOrderNarrowerPerPlaceWithTheSchemesLook) {
    auto& stats = ThreeRacersSetUp();
    const auto& cells = stats.Container()->Elements;
    EXPECT_EQ(Width(cells[0]), 300);
    EXPECT_EQ(Width(cells[1]), 280);
    EXPECT_EQ(Width(cells[2]), 260);
    for (auto* cell : cells) EXPECT_EQ(Place(cell), "0");
    EXPECT_EQ(cells[0]->_cellImage->sprite.name, "Frost-Player");
    EXPECT_EQ(cells[0]->_progressText->color, kPlayerText);
    EXPECT_EQ(cells[1]->_cellImage->sprite.name, "Frost-Enemy");
    EXPECT_EQ(cells[0]->Holder(), racers[0]);
}

TEST_F(Standings, ATieKeepsTheOrderAndAPassSwapsPlacesWidthsAndSiblings) {
    auto& stats = ThreeRacersSetUp();
    const auto cells = stats.Container()->Elements;

    racers[1]->MoveTo(70);  // level with the player: the player stays ahead
    EXPECT_EQ(Place(cells[0]), "1");
    EXPECT_EQ(Place(cells[1]), "2");
    EXPECT_EQ(Place(cells[2]), "3");
    EXPECT_EQ(cells[0]->transform().GetSiblingIndex(), 0);

    racers[1]->MoveTo(71);  // the move that makes the pass
    EXPECT_EQ(Place(cells[1]), "1");
    EXPECT_EQ(Place(cells[0]), "2");
    EXPECT_EQ(Width(cells[1]), 300);
    EXPECT_EQ(Width(cells[0]), 280);
    EXPECT_EQ(cells[1]->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(cells[0]->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(cells[2]->transform().GetSiblingIndex(), 2);

    Announce(LevelManagerEvents::OnCloseStateLoaded);  // the race ends: authored widths come back
    for (auto* cell : cells) EXPECT_EQ(Width(cell), 300);
}

TEST_F(Standings, ExtraRacersGetNoCellAndEachSetupRebuildsTheList) {
    for (float x : {70.0f, 60.0f, 50.0f, 40.0f}) Racer(x);
    auto& stats = Stats(3);
    scene().Boot();
    Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(racers[3]->OnTriggeredCount(), 0u);
    EXPECT_EQ(racers[0]->OnTriggeredCount(), 1u);
    racers[3]->MoveTo(99);  // unseen
    EXPECT_EQ(Place(stats.Container()->Elements[0]), "0");
    Announce(LevelManagerEvents::OnCloseStateLoaded);
    Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(racers[0]->OnTriggeredCount(), 1u);
}

// The sizes are recorded from the first race on and read from the start: a race set up again before the last
// one closed, its cells left at their place widths, has the widths of the places from its first move.
TEST_F(Standings, ARaceSetUpAgainBeforeTheLastClosedKeepsThePlaceWidths) {
    auto& stats = ThreeRacersSetUp();
    const auto cells = stats.Container()->Elements;
    racers[2]->MoveTo(90);  // last to first: the cells are 280, 260 and 300 wide
    Announce(LevelManagerEvents::OnSetupStateLoaded);  // no close in between
    EXPECT_EQ(stats.Rects().size(), 6u);
    racers[0]->MoveTo(95);
    EXPECT_EQ(Width(cells[0]), 300);
    EXPECT_EQ(Width(cells[2]), 280);
    EXPECT_EQ(Width(cells[1]), 260);
    Announce(LevelManagerEvents::OnCloseStateLoaded);
    for (auto* cell : cells) EXPECT_EQ(Width(cell), 300);
}

TEST_F(Standings, TheFinishBarFillsAsTheRacerNearsTheFinish) {
    auto& racer = Racer(60, Enum::UnitType::Player);
    auto& panel = scene().CreateObject("Finish row");
    auto& container = panel.AddComponent<Controllers::FinishRowUIContainer>();
    auto& object = scene().CreateObject("Bar", &panel.transform());
    auto& cell = object.AddComponent<Controllers::DisplayableRowCellUI>();
    cell._progressSlider = &object.AddComponent<Engine::Slider>();
    cell._cellImage = &object.AddComponent<Engine::Image>();
    container.Elements = {&cell};
    auto& row = panel.AddComponent<Controllers::FinishRowService>();
    row._invokers = {modes};
    row._container = &container;
    row._cellDecorationLibrary = &looks;
    row._initializingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    row._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
    scene().Boot();
    Announce(LevelManagerEvents::OnSetupStateLoaded);
    // The slider's range is the distance at setup, 100 - 60 = 40, and its value is the part
    // already covered, so it starts at 0.
    EXPECT_EQ(cell._progressSlider->maxValue(), 40);
    EXPECT_EQ(cell._progressSlider->value(), 0);
    EXPECT_EQ(cell._cellImage->sprite.name, "Default-Player");
    racer.MoveTo(90);
    // At 90 there are 10 left of the 40, so 30 are covered.
    EXPECT_EQ(cell._progressSlider->value(), 30);
    Announce(LevelManagerEvents::OnCloseStateLoaded);
    // Closing must also drop the subscription, so later moves of this racer no longer reach the
    // row.
    EXPECT_EQ(racer.OnTriggeredCount(), 0u);
}

}  // namespace
