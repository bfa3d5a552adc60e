#include "App/StageAssembly.h"

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "Scripts/LobbySimulator.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Helpers/DataServices/StageContent.h"

namespace App {

StageObjects AssembleStage(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy) {
    namespace DataServices = Assets::Scripts::Helpers::DataServices;
    if (!services.namePool) services.namePool = DataServices::LoadNamePool(services.assetsDir / "NamePool.json");
    if (!services.countries) services.countries = DataServices::LoadCountryFlags(services.assetsDir / "CountryFlags.json");
    StageObjects stage = AssembleHeroes(scene, services);
    AssembleLobby(scene, services, economy, stage);
    return stage;
}

void WireStage(const StageObjects& stage, const GameFlowObjects& flow) {
    if (stage.lobby && flow.lobby) stage.lobby->_invokers = {flow.lobby};
}

}  // namespace App
