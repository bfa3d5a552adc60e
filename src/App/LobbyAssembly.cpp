#include <string>

#include "App/EconomyAssembly.h"
#include "App/GameServices.h"
#include "App/ModesAssembly.h"
#include "App/RoundShown.h"
#include "App/StageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/LobbyRivalStand.h"
#include "Scripts/LobbySimulator.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/PlayerInfoRider.h"

namespace App {

namespace {

using namespace Assets::Scripts;

// The lobby sits apart from the rounds' tracks; the camera rig looks at it while the lobby state is open.
constexpr Engine::Vector3 kLobbyCentre{0, 0, 60};
// The stands in an arc behind the player's hero, as seen from the camera in front of it.
constexpr Engine::Vector3 kStandOffsets[] = {{-6, 0, 6}, {-3, 0, 8}, {0, 0, 9}, {3, 0, 8}, {6, 0, 6}};
// Each byte is scaled to the range 0 to 1: 0x8E is 142, and 142 / 255 is about 0.56.
constexpr Engine::Color kStandColour{0x8E / 255.0f, 0xCA / 255.0f, 0xE6 / 255.0f, 1};

constexpr Engine::Color kCountInk{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};  // text on cards

// The running count, on the lobby card below its heading.
Engine::Label* CounterUnder(Engine::Scene& scene, Engine::GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    auto& go = scene.CreateObject(name, &parent->transform());
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, 64};
    auto& label = go.AddComponent<Engine::Label>();
    label.fontSize = 48;
    label.bold = true;
    label.color = kCountInk;
    return &label;
}


}  // namespace

void AssembleLobby(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy, StageObjects& stage) {
    auto& root = scene.CreateObject("LobbyStage");
    root.transform().SetPosition(kLobbyCentre);
    auto& playerSpot = scene.CreateObject("PlayerSpawn", &root.transform());
    // Where the camera looks in the lobby: above and behind the player's hero, so that the hero stands in the
    // lower half of the view and the stands behind it fill the middle, below the lobby's card.
    auto& view = scene.CreateObject("CameraAim", &root.transform());
    view.transform().SetLocalPosition({0, 2, 3.5f});

    std::vector<LobbyRivalStand*> stands;
    int index = 0;
    for (Engine::Vector3 offset : kStandOffsets) {
        auto& standObject = scene.CreateObject("Stand" + std::to_string(index++), &root.transform());
        standObject.transform().SetLocalPosition(offset);
        auto& stand = standObject.AddComponent<LobbyRivalStand>();
        auto& platform = scene.CreateObject("Platform", &standObject.transform());
        platform.transform().SetLocalScale({1.6f, stand.LiftingDepth * 0.2f, 1.6f});
        auto& mesh = platform.AddComponent<Engine::MeshRenderer>();
        mesh.shape = Engine::PrimitiveShape::Cylinder;
        mesh.color = kStandColour;
        auto& spawn = scene.CreateObject("SpawnPoint", &standObject.transform());
        spawn.transform().SetLocalPosition({0, stand.LiftingDepth * 0.4f, 0});
        stand.SpawnPoint = &spawn.transform();
        auto& flag = scene.CreateObject("Flag", &standObject.transform());
        flag.transform().SetLocalPosition({0, 4, 0});  // above the rival's name tag
        stand.CountrySprite = &flag.AddComponent<Engine::SpriteRenderer>();
        stand.CountrySprite->size = {0.8f, 0.6f};
        stand.CountrySprite->SetEnabled(false);
        standObject.SetActive(false);
        stands.push_back(&stand);
    }

    auto* panel = scene.FindFirst<Controllers::LobbyUIPanelController>(true);
    auto innerPanel = [panel](Enum::LobbyPanelType type) -> Engine::GameObject* {
        const Controllers::LobbyPanelBucket* bucket = panel ? panel->_panelLibrary.Item(type) : nullptr;
        return bucket ? bucket->Panel : nullptr;
    };

    auto& simulator = scene.CreateObject("LobbySimulator").AddComponent<LobbySimulator>();
    simulator._playerSpawnTransform = &playerSpot.transform();
    simulator._countryLibrary = services.countries.get();
    simulator._audioManager = scene.FindFirst<Managers::AudioManager>(true);
    simulator._lobbyCanvas = panel;
    simulator._playersCountText = CounterUnder(scene, innerPanel(Enum::LobbyPanelType::Preparing), "PlayersCount");
    simulator._playersFinalCountText = CounterUnder(scene, innerPanel(Enum::LobbyPanelType::StartGame), "PlayersFinalCount");
    if (auto* final = simulator._playersFinalCountText) {  // at the left of the start button
        auto* rect = final->gameObject().GetComponent<Engine::RectTransform>();
        rect->anchorMax = {0, 1};
        rect->pivot = {0, 0.5f};
        rect->sizeDelta = {160, 0};
    }
    simulator._stands = stands;
    if (stage.personPool) stage.personPool->_invokers.emplace_back(&simulator);
    stage.lobby = &simulator;
    stage.lobbyStage = &view.transform();

    auto& rider = scene.CreateObject("NameTags").AddComponent<PlayerInfoRider>();
    rider._names = services.namePool.get();
    rider._countryLibrary = services.countries.get();
    rider._invokingEvents = {Enum::LevelManagerEvents::OnSetupStateLoaded};
    // The lobby's own tags: over the player's hero, and over each stand's rival, shown as the stand is.
    auto& shown = scene.CreateObject("LobbyNameTags").AddComponent<RoundShown>();  // only while the lobby is open
    shown._objects.push_back(&AddNameTag(scene, playerSpot.transform(), "Lobby", rider, true));
    for (LobbyRivalStand* stand : stands) shown._objects.push_back(&AddNameTag(scene, *stand->SpawnPoint, "Lobby", rider, false));
    stage.lobbyTags = &shown;
    if (economy.conductor) economy.conductor->_invokers.emplace_back(&rider);
    stage.rider = &rider;
}

}  // namespace App
