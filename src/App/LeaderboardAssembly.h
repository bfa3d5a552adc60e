#pragma once
// The online leaderboard's part of the scene: the cloud service, the cloud manager, the leaderboard panel
// (a card of at least a hundred rows), and the player's name field and country toggles on the settings panel.
//
// Settings: "boardAddress" (empty: the embedded board in the data folder, seeded from assets/BoardSeed.json
// when it has no record; else the board service at that http:// or https:// address) and
// "playerNameMaxLength" (code points; the board refuses longer names).

#include <string_view>

#include "App/GameServices.h"

namespace Engine {
class Scene;
}

namespace Assets::Scripts {
namespace Managers {
class CloudManager;
}
namespace Controllers {
class LeaderboardUIController;
class CountryWriter;
class NameWriter;
}  // namespace Controllers
}  // namespace Assets::Scripts

namespace App {
struct EconomyObjects;
struct PanelsObjects;
struct GameFlowObjects;
class LocalizedLabels;

struct LeaderboardObjects {
    Assets::Scripts::Managers::CloudManager* cloudManager = nullptr;
    Assets::Scripts::Controllers::LeaderboardUIController* panel = nullptr;
    Assets::Scripts::Controllers::CountryWriter* countryWriter = nullptr;
    Assets::Scripts::Controllers::NameWriter* nameWriter = nullptr;
};

inline constexpr int kLeaderboardRows = 100;
inline constexpr float kLeaderboardRowHeight = 56;
inline constexpr std::string_view kBoardFile = "board.sqlite3";
inline constexpr std::string_view kBoardIdentityFile = "board-identity.json";
inline constexpr std::string_view kRemoteBoardIdentityFile = "board-identity-remote.json";

// Creates services.cloud when none is set (a damaged board file is moved aside and a new board made; a
// malformed seed file throws Engine::FatalError naming it), builds the components and adds the panel to the
// UI controller's and the game manager's panel tables. Runs after AssembleGameFlow, before the scene boots.
LeaderboardObjects AssembleLeaderboard(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                       const PanelsObjects& panels, const GameFlowObjects& flow, LocalizedLabels* captions);

}  // namespace App
