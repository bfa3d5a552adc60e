#pragma once
// The simulated lobby: while the lobby state (FakeLobby) is open, the player's hero stands in front of the
// camera, rival heroes pop up one by one on the stands with random flags, a counter runs from 0 to
// _playersToConnect players over _connectionTime seconds, and two seconds after the count the lobby panel's
// start is pressed by itself. Nothing is networked.
//
//   OnSetupStateLoaded   the player's hero (from the record; none without one), one connection routine per
//                        stand (a rival pops up on it at a random moment, its scale shaking), the count unless
//                        one is running
//   OnCloseStateLoaded   every routine stopped (a pending start included), stands hidden, heroes returned
//
// The count keeps to its timeline whatever the frame rate: each step waits for its own deadline measured from
// the opening, so "i/N" is written at i * interval seconds and the start comes 2 s after the last step.
// It asks the hero pool (PersonPool) through its request event; the pool lists the simulator in _invokers.

#include <string>
#include <vector>

#include "Corvel/Legacy/Services/PoolAdapter.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Engine/Routine.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class Camera;
class Label;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {

namespace Controllers {
class LobbyUIPanelController;
}
namespace Data {
class CountryLibrary;
class PlayerData;
}
namespace Managers {
class AudioManager;
}
class LobbyRivalStand;

class LobbySimulator final
    : public Corvel::Services::PoolAdapter<Enum::LevelManagerEvents, Corvel::Services::PoolEvents,
                                           Engine::Component*, Engine::Transform*> {
public:
    // Authored
    Engine::Transform* _playerSpawnTransform = nullptr;
    Data::CountryLibrary* _countryLibrary = nullptr;        // flags for the stands
    Managers::AudioManager* _audioManager = nullptr;        // optional: the pop sound
    Controllers::LobbyUIPanelController* _lobbyCanvas = nullptr;
    Engine::Label* _playersCountText = nullptr;             // "i/N" while counting
    Engine::Label* _playersFinalCountText = nullptr;        // N once counted
    std::vector<LobbyRivalStand*> _stands;
    float _connectionTime = 10;                             // seconds
    int _playersToConnect = 100;

    static constexpr char _slash = '/';
    static constexpr double kStartDelay = 2;  // seconds between the full count and the start
    static constexpr float kPopDuration = 1;  // seconds a rival's scale shakes when it appears
    static constexpr float kPopStrength = 1;  // the largest scale offset of that shake

    void Start() override;
    void RequireUpdate(const Announcement& args) override;

    // Counting now (the start that follows the count is not part of it).
    [[nodiscard]] bool IsCounting() const { return _counting; }

private:
    void OnLobbyOpened(const Announcement& args);
    void OnLobbyClosed();
    void StopRoutines();
    Engine::Routine Connect(LobbyRivalStand* stand);
    Engine::Routine Count(int players);
    // Turns the hero to the camera, at the hero's own height.
    void FaceCamera(Engine::Transform& hero) const;
    [[nodiscard]] Engine::Transform* RequestHero(Corvel::Services::PoolEvents event, const Data::PlayerData* record = nullptr);

    std::vector<Engine::RoutineHandle> _connectionRoutines;
    Engine::RoutineHandle _countRoutine;
    bool _counting = false;
    Engine::Camera* _camera = nullptr;
    std::string _stringBuilder;
};

}  // namespace Assets::Scripts
