/*
 * Builds the economy's components on three scene objects and wires them by pointer to the content
 * kept in services.economy. The data manager comes first because the achievement service, the item
 * vendor and the conductor all take a pointer to it. The conductor comes last because it lists the
 * receiver and both vendors as its invokers. The returned struct carries the pointers that later
 * assemblies need to add their own invokers.
 */
#include "App/EconomyAssembly.h"

#include "Engine/Scene.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/AchievementService.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/Managers/DataManager.h"

namespace App {

namespace {
namespace DataServices = Assets::Scripts::Helpers::DataServices;
namespace Enum = Assets::Scripts::Enum;
}  // namespace

EconomyObjects AssembleEconomy(Engine::Scene& scene, GameServices& services) {
    // Content that is already loaded is reused, so a second call with the same services reads no
    // files. Ownership stays with services.economy, and the components below receive bare pointers
    // from it, so it must not be replaced while they are in use.
    if (!services.economy) services.economy = DataServices::LoadEconomyContent(services.assetsDir);
    DataServices::EconomyContent& content = *services.economy;
    EconomyObjects objects;

    auto& data = scene.CreateObject("DataManager");
    objects.dataManager = &data.AddComponent<Assets::Scripts::Managers::DataManager>();
    objects.dataManager->CurrencyTransaction = content.CurrencyTransaction.get();
    objects.dataManager->ItemTransaction = content.ItemTransaction.get();
    objects.dataManager->_playerData = content.DefaultPlayer;
    objects.dataManager->_playerProgresses = content.LevelProgress;
    objects.dataManager->_playerAchievements = content.Achievements.Counters;
    objects.dataManager->_cohortLibrary = content.Cohorts.get();
    objects.dataManager->_preferences = services.prefs.get();
    objects.dataManager->_serializer = services.saves.get();

    auto& achievements = scene.CreateObject("Achievements");
    objects.achievementManager = &achievements.AddComponent<Assets::Scripts::AchievementManager>();
    objects.achievementManager->_dataManager = objects.dataManager;
    objects.achievementManager->_achievementPersons = content.AchievementHeroes.get();
    objects.achievementService = &achievements.AddComponent<Assets::Scripts::AchievementService>();
    objects.achievementService->_dataManager = objects.dataManager;
    objects.achievementService->_itemLibraries = content.Catalogues();
    objects.achievementService->_itemTransaction = content.ItemTransaction.get();
    objects.achievementService->_revokeEvent = content.Achievements.RevokeEvent;
    // Achievement events pass through two stages: publishers are heard by the manager, and the
    // service hears the manager.
    objects.achievementService->_invokers.push_back(objects.achievementManager);

    auto& conductors = scene.CreateObject("PlayerDataConductors");
    objects.receiver = &conductors.AddComponent<DataServices::PlayerDataReceiver>();
    // The receiver's own _invokers list stays empty here, since the states that ask for the record
    // are assembled later and add themselves.
    objects.receiver->_invokationBoxes = {
        DataServices::PlayerDataReceiverBox{Enum::DataEvents::OnDataRequired, {Enum::LevelManagerEvents::OnStateCreated}}};
    objects.currencyVendor = &conductors.AddComponent<DataServices::CurrencyVendorService>();
    objects.currencyVendor->_invokationBoxes = {
        DataServices::CurrencyVendorReceiverBox{Enum::DataEvents::OnDataRequired, {Enum::CurrencyType::Coins}}};
    objects.currencyVendor->_currencyTransaction = content.CurrencyTransaction.get();
    objects.itemVendor = &conductors.AddComponent<DataServices::ItemVendorService>();
    // The second list is empty, where the currency vendor's box names Coins.
    objects.itemVendor->_invokationBoxes = {DataServices::ItemVendorReceiverBox{Enum::DataEvents::OnDataRequired, {}}};
    objects.itemVendor->_currencyTransaction = content.CurrencyTransaction.get();
    // The vendors share the transaction objects given to the data manager above, so all of them
    // work on the same channels.
    objects.itemVendor->_itemTransaction = content.ItemTransaction.get();
    objects.itemVendor->_itemLibraries = content.Catalogues();
    objects.itemVendor->_dataManager = objects.dataManager;
    objects.conductor = &conductors.AddComponent<DataServices::PlayerDataConductor>();
    objects.conductor->_dataManager = objects.dataManager;
    // This assignment replaces the whole list, so later questioners must append to it; an entry
    // made before this line would be lost.
    objects.conductor->_invokers = {objects.receiver, objects.currencyVendor, objects.itemVendor};
    return objects;
}

}  // namespace App
