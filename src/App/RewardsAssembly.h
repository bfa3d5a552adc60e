#pragma once
// The after-win rewards: the win panel's multiplier roulette and the battle's gift chain (shown with the
// transition between rounds) and the chest room (shown with the battle win), built into the two panels that AssemblePanels made, and wired to
// the transition and battle-win states. Reads assets/Roulette.json and assets/Chests.json (a malformed file
// stops the game naming the file and field).

namespace Engine {
class Label;
class Scene;
}

namespace Assets::Scripts {
class BonusRoulette;
namespace Controllers {
class RouletteViewUI;
}
namespace Helpers {
class ChestKeyService;
class ChestRoomService;
class GiftChainService;
}  // namespace Helpers
}  // namespace Assets::Scripts

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;
struct PanelsObjects;
struct GameFlowObjects;

struct RewardsObjects {
    Assets::Scripts::Controllers::RouletteViewUI* roulette = nullptr;
    Assets::Scripts::BonusRoulette* bonus = nullptr;
    Assets::Scripts::Helpers::ChestRoomService* chestRoom = nullptr;
    Assets::Scripts::Helpers::ChestKeyService* keys = nullptr;
    Assets::Scripts::Helpers::GiftChainService* giftChain = nullptr;  // on the win panel
    // The balance at the top right of the win panel and of the chest room (CoinCounter.h).
    Engine::Label* winCoinCounter = nullptr;
    Engine::Label* chestRoomCoinCounter = nullptr;
};

// Needs everything AssembleGameFlow built (the states to listen to) and panels.winPanel and
// panels.chestRoomPanel.
RewardsObjects AssembleRewards(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                               const ServicesObjects& serviceObjects, const PanelsObjects& panels,
                               const GameFlowObjects& flow);

}  // namespace App
