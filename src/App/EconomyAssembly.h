#pragma once
// The economy's part of the game scene: the data manager, the achievement counting and the player-data
// conductor, receiver and vendors, wired to the stores and to the economy's data assets.

#include "App/GameServices.h"

namespace Engine {
class Scene;
}

namespace Assets::Scripts {
class AchievementManager;
class AchievementService;
namespace Managers {
class DataManager;
}
namespace Helpers::DataServices {
class PlayerDataConductor;
class PlayerDataReceiver;
class CurrencyVendorService;
class ItemVendorService;
}  // namespace Helpers::DataServices
}  // namespace Assets::Scripts

namespace App {

// The components the other assemblies wire to: a state or mode that asks for the player record lists itself
// in the receiver's _invokers, a publisher of achievement events in the achievement manager's _invokers, a
// questioner of the record (name, country, rider) in the conductor's _invokers, and the battle-win and shop
// states in the vendors' _invokers. All of this before the scene boots.
struct EconomyObjects {
    Assets::Scripts::Managers::DataManager* dataManager = nullptr;
    Assets::Scripts::AchievementService* achievementService = nullptr;
    Assets::Scripts::AchievementManager* achievementManager = nullptr;
    Assets::Scripts::Helpers::DataServices::PlayerDataConductor* conductor = nullptr;
    Assets::Scripts::Helpers::DataServices::PlayerDataReceiver* receiver = nullptr;
    Assets::Scripts::Helpers::DataServices::CurrencyVendorService* currencyVendor = nullptr;
    Assets::Scripts::Helpers::DataServices::ItemVendorService* itemVendor = nullptr;
};

// Loads the economy's assets into services.economy (a malformed file throws Engine::FatalError) and builds the
// components. Needs services.prefs and services.saves (AssembleStorage).
EconomyObjects AssembleEconomy(Engine::Scene& scene, GameServices& services);

}  // namespace App
