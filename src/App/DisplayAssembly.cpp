#include "App/DisplayAssembly.h"

#include <string>
#include <vector>

#include "App/CoinCounter.h"
#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/LocalizedLabels.h"
#include "App/PanelsAssembly.h"
#include "App/RoundShown.h"
#include "App/SceneDressing.h"
#include "App/ServicesAssembly.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RowLayout.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Controllers/EnvironmentControllers/TypeWithObstaclesController.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundCounter.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundStarter.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/Speedometer.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/TextPointers.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Helpers/CameraServices/CameraServices.h"
#include "Scripts/LobbySimulator.h"
#include "Scripts/Helpers/DataServices/DisplayContent.h"
#include "Scripts/Helpers/Decorators/SceneDecorators.h"
#include "Scripts/Helpers/StatServices/BattleProgressServices.h"
#include "Scripts/Helpers/StatServices/StandingsServices.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Controllers/EnvironmentControllers/TowerTypeEnvironmentController.h"
#include "Scripts/Controllers/EnvironmentControllers/TypeAndThrowEnvironmentController.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/ResultRecorder.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Enum::LevelManagerEvents;

// Text colours of LOOK: on cards, secondary, and the player's highlight.
constexpr Engine::Color kCardText{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};
constexpr Engine::Color kSecondaryText{0x45 / 255.0f, 0x7B / 255.0f, 0x9D / 255.0f, 1};
constexpr Engine::Color kHighlight{0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1};
constexpr Engine::Color kSuccess{0x2A / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f, 1};
constexpr Engine::Color kPaleTrack{0xD6 / 255.0f, 0xE4 / 255.0f, 0xEC / 255.0f, 1};  // an empty bar or dial on a card
constexpr int kRacers = 3;       // the hero and two rivals
constexpr int kRoundBars = 4;    // a battle's rounds

// Holds only a reference, so it must not outlive the scene. The helpers build on each other: Text
// makes a Rect, and Rect makes a Child.
struct Layout {
    Engine::Scene& scene;

    Engine::GameObject& Child(Engine::GameObject& parent, std::string name) {
        return scene.CreateObject(std::move(name), &parent.transform());
    }
    // A rectangle anchored at (ax, ay) of its parent (0,0 bottom left .. 1,1 top right), its pivot there too.
    Engine::GameObject& Rect(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor, Engine::Vector2 position,
                             Engine::Vector2 size) {
        auto& go = Child(parent, std::move(name));
        auto& rect = go.AddComponent<Engine::RectTransform>();
        // With the pivot on the anchor, the position reads as an inset from that edge or corner:
        // anchor {1, 0.5} with x = -16 puts the right edge 16 px inside the parent.
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return go;
    }
    Engine::Label& Text(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor, Engine::Vector2 position,
                        Engine::Vector2 size, float fontSize, Engine::Color color) {
        auto& label = Rect(parent, std::move(name), anchor, position, size).AddComponent<Engine::Label>();
        label.fontSize = fontSize;
        label.color = color;
        return label;
    }
};

// Null entries in the list are passed over. A null result tells the caller to leave out that
// screen's widgets.
Controllers::BaseUIPanelController* PanelOf(const PanelsObjects& panels, Enum::PanelTypeEnum type) {
    if (!panels.uiController) return nullptr;
    for (Controllers::BaseUIPanelController* panel : panels.uiController->_uiPanels)
        if (panel && panel->PanelType() == type) return panel;
    return nullptr;
}

// The typing modes the game manager plays, in its order.
std::vector<Engine::Ref<Engine::Component>> ModeManagers(const GameFlowObjects& flow) {
    std::vector<Engine::Ref<Engine::Component>> modes;
    // Without a game manager the list is empty, and the services that take it have no mode to
    // listen to.
    if (!flow.gameManager) return modes;
    // A mode with no entry or no manager is dropped, so the result can be shorter than
    // LevelManagers and its indices need not match.
    for (Enum::LevelManagerEnum mode : flow.gameManager->LevelManagers)
        if (const auto* entry = flow.gameManager->_stateManagers.Item(mode); entry && entry->Manager) modes.emplace_back(entry->Manager);
    return modes;
}

}  // namespace

DisplayObjects AssembleDisplay(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                               const ServicesObjects& serviceObjects, const PanelsObjects& panels,
                               const GameFlowObjects& flow) {
    if (!services.display) services.display = Helpers::DataServices::LoadDisplayContent(services.assetsDir);
    Helpers::DataServices::DisplayContent& content = *services.display;
    Layout ui{scene};
    DisplayObjects objects;
    const std::vector<Engine::Ref<Engine::Component>> modes = ModeManagers(flow);
    const std::vector<Engine::Ref<Engine::Component>> game = {flow.gameManager};

    // Every round draws its colours from the authored schemes.
    for (const Engine::Ref<Engine::Component>& mode : modes)
        if (auto* colorizable = dynamic_cast<Corvel::Interfaces::IColorizable*>(mode.Get())) colorizable->SetSchemes(content.SchemeList);

    // --- Camera, sun and sky --------------------------------------------------------------------------------
    auto& world = scene.CreateObject("World");
    auto& cameraObject = ui.Child(world, "MainCamera");
    cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.AddComponent<Engine::VirtualCameraDriver>();
    auto& rig = ui.Child(world, "VirtualCamera");
    auto& vcam = rig.AddComponent<Engine::VirtualCamera>();
    // Every round's scene is seen along +x from behind and a little above its aim (a "CameraAim" point each
    // mode's scene places): looking 18 degrees down, the horizon sits under the top bar with sky above it, and
    // what stands 12 units ahead reaches from just over the typing strip to the horizon.
    vcam.followOffset = {-10.5f, 3.4f, 0};
    vcam.lens.orthographicSize = 5;
    rig.AddComponent<Engine::CameraNoise>();
    auto& sunObject = ui.Child(world, "Sun");
    sunObject.transform().SetEulerAngles({35, 0, 0});
    auto& sun = sunObject.AddComponent<Engine::Light>();
    auto& environment = world.AddComponent<Engine::Environment>();
    environment.sun = &sun;
    // Distance fog softens what is far away only: nothing near the rounds' scenes is touched.
    environment.fog.enabled = true;
    environment.fog.color = {0.86f, 0.94f, 0.98f, 1};
    environment.fog.startDistance = 30;
    environment.fog.endDistance = 220;
    if (const auto* sky = content.Schemes.Item(Enum::ColorScheme::Default)) environment.skybox = sky->SkyboxMaterial;
    // The decorators' fog object: a haze lying on the far ground, beyond every round's scene (they all look
    // along +x), never between the camera and what it shows.
    auto& fog = ui.Child(world, "FogPlane");
    auto& fogLook = fog.AddComponent<Engine::MeshRenderer>();
    fogLook.shape = Engine::PrimitiveShape::Plane;
    fogLook.sortingOrder = kStripeOrder;
    fog.transform().SetPosition({190, 0, 0});
    fog.transform().SetLocalScale({8, 1, 120});

    auto& cameraServices = ui.Child(world, "CameraServices");
    auto& zoom = cameraServices.AddComponent<Helpers::CameraOrthographicScaler>();
    zoom._invokers = modes;
    zoom._camera = &vcam;
    Helpers::OrthographicScaleBucket roundZoom;
    roundZoom.SetKey(LevelManagerEvents::OnSetupStateLoaded);
    roundZoom.NewOrtScale = 5;
    zoom._serviceLibrary.Content() = {roundZoom};
    auto& projection = cameraServices.AddComponent<Helpers::ProjectionSwitcher>();
    projection._invokers = modes;
    Corvel::Services::CameraProjectionBucket<LevelManagerEvents> perspective;
    perspective.SetKey(LevelManagerEvents::OnSetupStateLoaded);
    projection._serviceLibrary.Content() = {perspective};
    // Each round aims the camera at its scene's "CameraAim" point when it is set up: a child of the hero in the
    // races (the camera follows the hero down the lanes), a fixed point in type-and-throw and the tower.
    auto aimAt = [&](Engine::Component& mode, Engine::GameObject* holder) {
        Engine::Transform* point = nullptr;
        if (holder)
            for (Engine::Transform* child : holder->transform().children())
                if (child->gameObject().name == "CameraAim") point = child;
        if (!point) return;
        auto& aim = cameraServices.AddComponent<Helpers::CameraAimSelector>();
        aim._camera = &vcam;
        aim._invokers = {&mode};
        Helpers::CameraAimBucket entry;
        entry.SetKey(LevelManagerEvents::OnSetupStateLoaded);
        entry.Aim = point;
        aim._serviceLibrary.Content() = {entry};
    };
    // A mode's scene controller sits under its scene's root object.
    auto rootOf = [](Engine::Component* c) { return c && c->transform().parent() ? &c->transform().parent()->gameObject() : nullptr; };
    for (auto* race : scene.FindAll<Managers::KeyDashLevelManager>(true))
        if (race->_environmentController && race->_environmentController->PlayerModel())
            aimAt(*race, &race->_environmentController->PlayerModel()->gameObject());
    for (auto* run : scene.FindAll<Managers::TypeWithObstaclesLevelManager>(true))
        if (run->_environmentController && run->_environmentController->PlayerModel())
            aimAt(*run, &run->_environmentController->PlayerModel()->gameObject());
    for (auto* chase : scene.FindAll<Managers::TypeAndThrowLevelManager>(true)) aimAt(*chase, rootOf(chase->_environmentController));
    for (auto* tower : scene.FindAll<Managers::TowerTypeLevelManager>(true)) aimAt(*tower, rootOf(tower->_environmentController));
    // The lobby: the camera looks at the player's hero, with the stands behind it.
    if (auto* lobby = scene.FindFirst<LobbySimulator>(true); lobby && flow.lobby && lobby->_playerSpawnTransform)
        if (Engine::Transform* stage = lobby->_playerSpawnTransform->parent()) aimAt(*flow.lobby, &stage->gameObject());
    auto& shaker = cameraServices.AddComponent<Helpers::CameraShaker>();
    // A wall broken in the obstacle run and a block smashed off the tower both shake the camera.
    for (auto* walls : scene.FindAll<Controllers::TypeWithObstaclesController>(true)) shaker._invokers.emplace_back(walls);
    for (auto* tower : scene.FindAll<Controllers::TowerTypeEnvironmentController>(true)) shaker._invokers.emplace_back(tower);
    shaker._duration = 0.25f;
    shaker._insentity = 0.3f;
    for (Enum::MechanicsEvents e : {Enum::MechanicsEvents::OnObstacleDestroyed, Enum::MechanicsEvents::OnEnemyPushed}) {
        Helpers::CameraShakeBucket shake;
        shake.SetKey(e);
        shake.Camera = &vcam;
        shaker._serviceLibrary.Content().push_back(shake);
    }
    auto& light = cameraServices.AddComponent<Helpers::LightPointer>();
    light._invokers = modes;
    light._light = &sunObject.transform();
    light._eulerRotation = {50, 45, 0};  // from behind the camera's left: the faces it sees are lit

    auto& modeDecorator = world.AddComponent<Helpers::EnvironmentDecorator>();
    modeDecorator._invokers = game;
    modeDecorator._serviceLibrary = &content.Environments;
    modeDecorator._fog = {&fog.transform()};
    objects.modeDecorator = &modeDecorator;
    auto& schemeDecorator = world.AddComponent<Helpers::MechanicalDecorator>();
    schemeDecorator._invokers = modes;
    schemeDecorator._serviceLibrary = &content.Schemes;
    schemeDecorator._fog = {&fog.transform()};
    // The rounds' tracks, ground and blocks take their colours from the round's scheme.
    const SceneMaterials& materials = EnsureSceneMaterials(services);
    auto pairs = [](Corvel::Services::MaterialLibrary& library, const std::vector<SceneMaterials::Pair>& list) {
        for (const SceneMaterials::Pair& p : list) {
            Corvel::Services::MaterialBucket pair;
            pair.SetKey(p.key);
            pair.Material = p.material;
            library.Content().push_back(pair);
        }
    };
    pairs(schemeDecorator._playerTrackMaterials, materials.PlayerTrack());
    pairs(schemeDecorator._enemyTrackMaterials, materials.EnemyTrack());
    pairs(schemeDecorator._obstacleMaterials, materials.Obstacles());
    objects.schemeDecorator = &schemeDecorator;

    // --- Game screen: top bar, countdown, dial, markers -----------------------------------------------------
    if (auto* gamePanel = PanelOf(panels, Enum::PanelTypeEnum::Game)) {
        auto& screen = gamePanel->gameObject();
        // The top bar: a dark band with the round counter at the left, the standings and the finish bar in
        // the middle, and the right end left to the coins.
        auto& bar = ui.Rect(screen, "TopBar", {0.5f, 1}, {0, 0}, {1280, 96});
        bar.AddComponent<Engine::Image>().color = {kCardText.r, kCardText.g, kCardText.b, 0.85f};

        auto& counterView = ui.Rect(bar, "RoundCounter", {0, 0.5f}, {32, 0}, {160, 64}).AddComponent<Controllers::DisplayableLevelCountUI>();
        counterView._levelText = &counterView.gameObject().AddComponent<Engine::Label>();
        counterView._levelText->fontSize = 36;
        counterView._levelText->bold = true;
        counterView._levelText->alignment = Engine::TextAlignment::Left;
        auto& counter = bar.AddComponent<Controllers::RoundCounter>();
        counter._invokers = game;
        counter._levelView = &counterView;
        objects.roundCounter = &counter;
        // The battle's last round: a chequered flag beside the counter.
        auto& finalFlag = ui.Rect(bar, "FinalRound", {0, 0.5f}, {112, 0}, {48, 48});
        auto& flagLabel = finalFlag.AddComponent<Engine::Label>();
        flagLabel.SetText("\U0001F3C1");
        flagLabel.fontSize = 36;
        finalFlag.SetActive(false);
        auto& lastRound = bar.AddComponent<Helpers::EndLevelService>();
        lastRound._invokers = game;
        lastRound._invokingEvent = Enum::GameManagerEvents::OnLevelLoaded;
        Helpers::EndLevelBucket last, other;
        last.SetKey(true);
        last.ObjectsToActivate = {&finalFlag};
        other.SetKey(false);  // nothing of its own: the other rounds only hide the flag
        lastRound._endLevelLibrary.Content() = {last, other};
        objects.finalRound = &lastRound;

        objects.coinCounter = &AddCoinPill(scene, bar);

        // Standings: one white pill per racer (its picture and its place), the leader's widest and leftmost:
        // the row follows the cells' sibling order, which is the place order.
        auto& standings = ui.Rect(bar, "Standings", {0.5f, 1}, {0, -8}, {720, 44});
        auto& statsContainer = standings.AddComponent<Controllers::StatsDisplayUIContainer>();
        standings.AddComponent<Engine::RowLayout>().spacing = 16;
        // The finish bar: a thin track per racer, filled as it nears the finish, its picture at the front.
        auto& finish = ui.Rect(bar, "FinishBar", {0.5f, 0}, {0, 6}, {720, 34});
        auto& finishContainer = finish.AddComponent<Controllers::FinishRowUIContainer>();
        for (int i = 0; i < kRacers; ++i) {
            auto& cellObject = ui.Rect(standings, "Racer" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {232, 44});
            auto& pill = cellObject.AddComponent<Engine::Image>();
            pill.color = {1, 1, 1, 0.94f};
            pill.cornerRadius = 22;
            auto& cell = cellObject.AddComponent<Controllers::DisplayableStatsCellUI>();
            cell._cellImage = &ui.Rect(cellObject, "Picture", {0, 0.5f}, {10, 0}, {32, 32}).AddComponent<Engine::Image>();
            cell._cellImage->pictureOnly = true;  // empty in rounds without racers
            cell._progressText = &ui.Text(cellObject, "Place", {1, 0.5f}, {-16, 0}, {64, 40}, 28, kCardText);
            cell._progressText->bold = true;
            cell._progressText->alignment = Engine::TextAlignment::Right;
            cell._texts = {cell._progressText};
            statsContainer.Elements.push_back(&cell);

            auto& rowObject = ui.Rect(finish, "Bar" + std::to_string(i), {0.5f, 1}, {0, -6 - 11.0f * i}, {720, 6});
            auto& track = rowObject.AddComponent<Engine::Image>();
            track.color = {1, 1, 1, 0.3f};
            track.cornerRadius = 3;
            auto& row = rowObject.AddComponent<Controllers::DisplayableRowCellUI>();
            row._progressSlider = &rowObject.AddComponent<Engine::Slider>();
            row._progressSlider->SetEnabled(false);  // shows progress; not a control a player drags
            auto& fillObject = ui.Child(rowObject, "Fill");
            auto& fillRect = fillObject.AddComponent<Engine::RectTransform>();
            fillRect.anchorMin = {0, 0};
            fillRect.anchorMax = {0, 1};
            fillRect.sizeDelta = {0, 0};
            auto& fill = fillObject.AddComponent<Engine::Image>();
            fill.color = kHighlight;
            fill.cornerRadius = 3;
            row._progressSlider->fillRect = &fillRect;
            auto& marker = ui.Rect(rowObject, "Marker", {0, 0.5f}, {0, 0}, {20, 20});
            marker.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
            row._progressSlider->handleRect = marker.GetComponent<Engine::RectTransform>();
            row._cellImage = &marker.AddComponent<Engine::Image>();
            row._cellImage->pictureOnly = true;
            finishContainer.Elements.push_back(&row);
        }
        // The standings and the finish bar show only in the rounds that have racers.
        auto& standingsShown = bar.AddComponent<RoundShown>();
        standingsShown._invokers = modes;
        standingsShown._onlyWithRacers = true;
        standingsShown._objects = {};
        for (auto* cell : statsContainer.Elements) standingsShown._objects.push_back(&cell->gameObject());
        for (auto* row : finishContainer.Elements) standingsShown._objects.push_back(&row->gameObject());
        objects.standingsShown = &standingsShown;
        auto& stats = standings.AddComponent<Controllers::StatsService>();
        stats._invokers = modes;
        stats._container = &statsContainer;
        stats._cellDecorationLibrary = &content.CellLooks;
        stats._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        stats._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        objects.standings = &stats;
        auto& finishRow = finish.AddComponent<Controllers::FinishRowService>();
        finishRow._invokers = modes;
        finishRow._container = &finishContainer;
        finishRow._cellDecorationLibrary = &content.CellLooks;
        finishRow._initializingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        finishRow._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        objects.finishRow = &finishRow;

        // The countdown and the hint after it: at the top of the world, under the bar and above the heroes,
        // white and bold with the dark outline of text over the world; a long hint wraps down, never as far as
        // the strip.
        auto& countdownLabel = ui.Text(screen, "Countdown", {0.5f, 1}, {0, -112}, {784, 176}, 36, Engine::Color::White());
        countdownLabel.bold = true;
        countdownLabel.outline = true;
        countdownLabel.alignment = Engine::TextAlignment::Top;
        countdownLabel.SetEnabled(false);
        countdownLabel.gameObject().AddComponent<CountdownLook>()._label = &countdownLabel;
        auto& starter = screen.AddComponent<Controllers::RoundStarter>();
        starter._invokers = modes;
        starter.text = &countdownLabel;
        starter._tutorialLibrary = content.Tutorials;
        starter._localization = services.localization.get();
        objects.roundStarter = &starter;

        // The typing speed: a small dark pill under the round counter, a dial whose needle turns with the speed
        // (and drives the bar), the bar and the number beside it.
        auto& dial = ui.Rect(screen, "Speedometer", {0, 1}, {32, -112}, {200, 48});
        auto& dialBackground = dial.AddComponent<Engine::Image>();
        dialBackground.color = {kCardText.r, kCardText.g, kCardText.b, 0.85f};
        dialBackground.cornerRadius = 24;
        auto& view = dial.AddComponent<Controllers::SpeedometerViewUI>();
        // A small dial face at the left with its needle, then the bar and the number.
        auto& dialFace = ui.Rect(dial, "Face", {0, 0.5f}, {8, 0}, {36, 36});
        auto& faceImage = dialFace.AddComponent<Engine::Image>();
        faceImage.color = {0.25f, 0.33f, 0.45f, 1};  // opaque: a lighter shade of the pill
        faceImage.cornerRadius = 18;
        auto& track = ui.Rect(dial, "Track", {0, 0.5f}, {52, 0}, {88, 12});
        auto& trackImage = track.AddComponent<Engine::Image>();
        trackImage.color = {1, 1, 1, 0.25f};
        trackImage.cornerRadius = 6;
        view._fillBar = &ui.Rect(track, "Fill", {0, 0.5f}, {0, 0}, {88, 12}).AddComponent<Engine::Image>();
        view._fillBar->fillAmount = 0;
        view._fillBar->color = kHighlight;
        view._fillBar->cornerRadius = 6;
        auto& arrow = ui.Rect(dialFace, "Arrow", {0.5f, 0.5f}, {0, 0}, {3, 15});
        arrow.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0};
        arrow.AddComponent<Engine::Image>().color = kHighlight;
        arrow.transform().SetLocalEulerAngles({0, 0, 90});
        view._arrow = &arrow.transform();
        view._speedText = &ui.Text(dial, "Speed", {1, 0.5f}, {-12, 0}, {48, 40}, 24, Engine::Color::White());
        view._speedText->alignment = Engine::TextAlignment::Right;
        auto& meter = dial.AddComponent<Controllers::UITypeSpeedometer>();
        meter._invokers = modes;
        meter._view = &view;
        objects.speedometer = &meter;

        // The pointer climbs the obstacle walls' words, the one text laid out in the world (the others are typed
        // on the strip, which marks a mistyped character with its own cross).
        auto& pointer = ui.Child(world, "WallPointer");
        auto& pointerLook = ui.Child(pointer, "Pointer");
        pointerLook.AddComponent<Engine::SpriteRenderer>().sprite = {"wall_pointer", {64, 64}};
        auto& pointerCross = ui.Child(pointer, "Cross");
        pointerCross.AddComponent<Engine::SpriteRenderer>().sprite = {"mistake_cross", {64, 64}};
        pointer.SetActive(false);
        auto& pointerMover = ui.Child(world, "WallPointerMover").AddComponent<Controllers::PointerMover>();
        for (auto* run : scene.FindAll<Managers::TypeWithObstaclesLevelManager>(true)) pointerMover._invokers.emplace_back(run);
        pointerMover._pointerTransform = &pointer.transform();
        pointerMover._crossPointerPair = {&pointerLook, &pointerCross};
        pointerMover._offset = {-1.5f, 0.5f, 0};
    }

    // --- Results screen: a centred card --------------------------------------------------------------------
    if (auto* resultsPanel = PanelOf(panels, Enum::PanelTypeEnum::Results)) {
        // Inside the results card (880x600, centred), between its title and its buttons: 112 to 392 px down.
        auto& card = ui.Rect(resultsPanel->gameObject(), "SpeedCard", {0.5f, 0.5f}, {0, 48}, {880, 280});
        auto& view = card.AddComponent<Controllers::ResultViewUI>();
        // Rows of a label, a bar in its track and the number; the unit heads the numbers; the gauge stands at
        // the right of the rows, its needle turned to the average.
        constexpr float kRowsTop = 28, kPitch = 40, kTrackX = 160, kTrackWidth = 400, kNumberX = 568, kNumberWidth = 112;
        auto bar = [&](Engine::GameObject& parent, const std::string& name, float y) {
            auto& row = ui.Rect(parent, name, {0, 1}, {32, y}, {kNumberX + kNumberWidth, 36});
            Controllers::UIRecordData data;
            data.RoundText = &ui.Text(row, "Label", {0, 0.5f}, {0, 0}, {kTrackX - 8, 36}, 24, kCardText);
            data.RoundText->alignment = Engine::TextAlignment::Left;
            auto& track = ui.Rect(row, "Track", {0, 0.5f}, {kTrackX, 0}, {kTrackWidth, 24});
            auto& trackImage = track.AddComponent<Engine::Image>();
            trackImage.color = kPaleTrack;
            trackImage.cornerRadius = 12;
            // The bar fills its track; a speed beyond the full scale shows a full bar, never a longer one.
            auto& fill = ui.Rect(track, "Bar", {0, 0.5f}, {0, 0}, {kTrackWidth, 24});
            data.SpeedBar = &fill.AddComponent<Engine::Image>();
            data.SpeedBar->color = kSuccess;
            data.SpeedBar->cornerRadius = 12;
            data.SpeedBar->fillAmount = 0;
            data.Text = &ui.Text(row, "Speed", {0, 0.5f}, {kNumberX, 0}, {kNumberWidth, 36}, 24, kCardText);
            data.Text->alignment = Engine::TextAlignment::Right;
            return data;
        };
        auto& unit = ui.Text(card, "Unit", {0, 1}, {32 + kNumberX, -2}, {kNumberWidth, 24}, 18, kSecondaryText);
        unit.alignment = Engine::TextAlignment::Right;
        serviceObjects.captions->Add(unit, "Units.LettersPerSecond");
        for (int i = 0; i < kRoundBars; ++i)
            view._roundBuckets.push_back(bar(card, "Round" + std::to_string(i + 1), -kRowsTop - kPitch * static_cast<float>(i)));
        view._mainBarRecordData = bar(card, "Average", -kRowsTop - kPitch * kRoundBars);
        view._mainBarRecordData.RoundText->bold = true;
        view._mainBarRecordData.Text->bold = true;
        serviceObjects.captions->Add(*view._mainBarRecordData.RoundText, "Results.Average");
        // The gauge: a dial face with the needle from its hub, 90 degrees (left) at no speed, -90 (right) at
        // the full scale.
        auto& gauge = ui.Rect(card, "Gauge", {1, 1}, {-32, -kRowsTop - 44}, {112, 112});
        auto& face = gauge.AddComponent<Engine::Image>();
        face.color = kPaleTrack;
        face.cornerRadius = 56;
        auto& needle = ui.Rect(gauge, "Arrow", {0.5f, 0.5f}, {0, 0}, {6, 48});
        needle.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0};
        needle.AddComponent<Engine::Image>().color = kCardText;
        needle.transform().SetLocalEulerAngles({0, 0, 90});
        view._arrow = &needle.transform();
        auto& hub = ui.Rect(gauge, "Hub", {0.5f, 0.5f}, {0, 0}, {16, 16});
        hub.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
        auto& hubImage = hub.AddComponent<Engine::Image>();
        hubImage.color = kHighlight;
        hubImage.cornerRadius = 8;
        auto verdict = [&](const char* name, std::string_view key, Engine::Vector2 position, Engine::Color color) {
            auto& label = ui.Text(card, name, {0.5f, 0}, position, {640, 32}, 24, color);
            if (!key.empty()) serviceObjects.captions->Add(label, key);
            label.gameObject().SetActive(false);
            return &label;
        };
        // The place follows its caption on one line: the caption ends at 260 px right of the centre.
        view._leaderboardMatchText = verdict("LeaderboardRecord", "Results.LeaderboardRecord", {-60, 8}, kCardText);
        view._leaderboardMatchText->alignment = Engine::TextAlignment::Right;
        view._leaderboardNumberText = verdict("LeaderboardPlace", "", {328, 8}, kHighlight);
        view._leaderboardNumberText->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta = {120, 32};
        view._leaderboardNumberText->alignment = Engine::TextAlignment::Left;
        view._leaderboardNumberText->bold = true;
        view._localRecordText = verdict("LocalRecord", "Results.LocalRecord", {0, 8}, kSecondaryText);
        view._localization = services.localization.get();
        view._invokers = {flow.results};
        // No leaderboard panel yet: a new record shows the personal-best verdict.
        objects.resultView = &view;

        auto& recorder = card.AddComponent<ResultRecorder>();
        recorder._invokers = modes;
        recorder._dataManager = economy.dataManager;
        recorder._resultView = &view;
        objects.recorder = &recorder;
    }
    return objects;
}

}  // namespace App
