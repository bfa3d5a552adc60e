/*
 * Plays a lobby filling up. Opening it places the chosen hero, starts one Connect routine per
 * stand and one Count routine; Count raises the number shown, opens the start panel and then
 * starts the game. Rivals and count share _connectionTime but do not wait for each other, so the
 * number shown is not a tally of arrived rivals. Heroes come from a pool through RequestHero and
 * are turned to the camera found in Start.
 */
#include "Scripts/LobbySimulator.h"

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/SOLibs/NameFieldLibraries.h"
#include "Scripts/LobbyRivalStand.h"
#include "Scripts/Managers/AudioManager.h"

namespace Assets::Scripts {

using Corvel::Services::PoolEvents;
using Enum::LevelManagerEvents;

void LobbySimulator::Start() { _camera = Engine::Camera::Main(scene()); }

void LobbySimulator::RequireUpdate(const Announcement& args) {
    if (args.Event == LevelManagerEvents::OnSetupStateLoaded) OnLobbyOpened(args);
    else if (args.Event == LevelManagerEvents::OnCloseStateLoaded) OnLobbyClosed();
}

void LobbySimulator::OnLobbyOpened(const Announcement& args) {
    // Without a record there is no chosen hero to show; the rivals and the count still run.
    if (args.PlayerData) {
        if (Engine::Transform* hero = RequestHero(PoolEvents::OnObjectRequired, args.PlayerData)) {
            if (_playerSpawnTransform) hero->SetPosition(_playerSpawnTransform->position());
            FaceCamera(*hero);
        }
    }
    for (LobbyRivalStand* stand : _stands)
        if (stand) _connectionRoutines.push_back(StartRoutine(Connect(stand)));
    // A count still running is kept. Otherwise the old routine may be waiting out kStartDelay with
    // _counting already false, and it is stopped so that its start does not fire during the new
    // count.
    if (!_counting) {
        StopRoutine(_countRoutine);
        _countRoutine = StartRoutine(Count(_playersToConnect));
    }
}

void LobbySimulator::OnLobbyClosed() {
    // A pending start must not fire once the lobby is gone: the game may already be in its first round.
    StopRoutines();
    for (LobbyRivalStand* stand : _stands) {
        if (!stand) continue;
        stand->gameObject().SetActive(false);
        if (stand->CountrySprite) stand->CountrySprite->SetEnabled(false);
    }
    (void)RequestHero(PoolEvents::OnPoolIndexCleared);
}

void LobbySimulator::StopRoutines() {
    for (Engine::RoutineHandle handle : _connectionRoutines) StopRoutine(handle);
    _connectionRoutines.clear();
    StopRoutine(_countRoutine);
    _countRoutine = {};
    // A stopped Count does not reach its own reset, so the flag is cleared here; left true, it
    // would keep the next opening from starting a count.
    _counting = false;
}

Engine::Routine LobbySimulator::Connect(LobbyRivalStand* stand) {
    co_await Engine::Seconds(scene().random().Range(0.0f, _connectionTime));
    Engine::Transform* hero = RequestHero(PoolEvents::OnRandomElementRequired);
    // Leaving before the stand is switched on avoids showing a stand and flag with no hero.
    if (!hero) co_return;
    stand->gameObject().SetActive(true);
    if (_audioManager) _audioManager->PlayRandomBubbleBlowSound();
    if (stand->CountrySprite) {
        stand->CountrySprite->SetEnabled(true);
        if (_countryLibrary && !_countryLibrary->Content().empty()) {
            const auto& flags = _countryLibrary->Content();
            const int index = scene().random().Range(0, static_cast<int>(flags.size()));
            stand->CountrySprite->sprite = flags[static_cast<std::size_t>(index)].CountrySprite;
        }
    }
    if (stand->SpawnPoint) hero->SetPosition(stand->SpawnPoint->position());
    FaceCamera(*hero);
    scene().tweens().ShakeScale(*hero, kPopDuration, kPopStrength, {.vibrato = 10, .randomness = 90, .fadeOut = true});
}

Engine::Routine LobbySimulator::Count(int players) {
    _counting = true;
    const double opened = scene().time().TimeSinceStart();
    // With no players there is no division and no loop, and the final count shows at once.
    const double interval = players > 0 ? static_cast<double>(_connectionTime) / players : 0.0;
    for (int i = 0; i < players; ++i) {
        if (_playersCountText) {
            _stringBuilder.clear();
            _stringBuilder.append(std::to_string(i)).push_back(_slash);
            _stringBuilder.append(std::to_string(players));
            _playersCountText->SetText(_stringBuilder);
        }
        // Waits until a moment fixed from the opening, so late wake-ups do not add up: with 10 s
        // for 5 players, a third wait that begins at 4.1 s lasts 1.9 s.
        co_await Engine::Seconds(opened + interval * (i + 1) - scene().time().TimeSinceStart());
    }
    if (_playersFinalCountText) _playersFinalCountText->SetText(std::to_string(players));
    if (_lobbyCanvas) _lobbyCanvas->OpenInnerPanel(Enum::LobbyPanelType::StartGame);
    _counting = false;
    co_await Engine::Seconds(kStartDelay);
    if (_lobbyCanvas) _lobbyCanvas->StartGameOnClick();
}

void LobbySimulator::FaceCamera(Engine::Transform& hero) const {
    if (!_camera) return;
    Engine::Vector3 target = _camera->transform().position();
    // Aiming at the hero's own height turns it about the vertical axis without tilting. A camera
    // straight above or below then leaves no direction to face, hence the distance check.
    target.y = hero.position().y;
    if (Engine::Vector3::Distance(target, hero.position()) > 1e-4f) hero.LookAt(target);
}

// Gives nullptr without a pool. A record names the hero wanted; requests without one leave Person
// at its default.
Engine::Transform* LobbySimulator::RequestHero(PoolEvents event, const Data::PlayerData* record) {
    if (!HasPool()) return nullptr;
    Request request;
    request.Event = event;
    if (record) request.Person = record->ActualSkin;
    return Ask(request);
}

}  // namespace Assets::Scripts
