/*
 * Loads the names and flags, builds the heroes and then the lobby, and in a separate step joins
 * the result to the game flow. WireStage reads the StageObjects that AssembleStage returns, so it
 * has to run second. A link is made only when both its ends exist, so a partial stage or flow is
 * wired as far as it goes.
 */
#include "App/StageAssembly.h"

#include <algorithm>

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/RoundShown.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"
#include "Scripts/Helpers/ObjectServices/ObjectMover.h"
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/LobbySimulator.h"
#include "Scripts/PlayerInfoRider.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Helpers/DataServices/StageContent.h"

namespace App {

StageObjects AssembleStage(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy) {
    namespace DataServices = Assets::Scripts::Helpers::DataServices;
    // Content already set in the services is kept, and its file is not read.
    if (!services.namePool) services.namePool = DataServices::LoadNamePool(services.assetsDir / "NamePool.json");
    if (!services.countries) services.countries = DataServices::LoadCountryFlags(services.assetsDir / "CountryFlags.json");
    StageObjects stage = AssembleHeroes(scene, services);
    // Works on the stage by reference, so it follows the heroes' step, whose returned value would
    // overwrite whatever the lobby had put there.
    AssembleLobby(scene, services, economy, stage);
    return stage;
}

void WireStage(const StageObjects& stage, const GameFlowObjects& flow) {
    if (stage.lobby && flow.lobby) stage.lobby->_invokers = {flow.lobby};
    // Appended, not assigned: modes add themselves to this list too, and an assignment would drop
    // them.
    if (stage.rider && flow.lobby) stage.rider->_invokers.emplace_back(flow.lobby);  // the lobby's tags
    if (stage.lobbyTags && flow.lobby) stage.lobbyTags->_invokers = {flow.lobby};
    if (stage.menuReceiver && flow.mainMenu) stage.menuReceiver->_invokers = {flow.mainMenu};
    if (stage.transitionReceiver && flow.transition) stage.transitionReceiver->_invokers = {flow.transition};
    if (flow.transition && stage.transitionHero) flow.transition->_playerController = stage.transitionHero;
    if (stage.transitionEntrance && flow.transition) stage.transitionEntrance->_invokers = {flow.transition};
    if (!stage.personPool) return;
    auto& askers = stage.personPool->_invokers;
    // A receiver already in the list is skipped, so one that appended itself is not listed twice.
    for (auto* receiver : stage.personPool->scene().FindAll<Assets::Scripts::Helpers::PoolServices::ControllablePersonReceiver>(true))
        if (std::none_of(askers.begin(), askers.end(), [receiver](const auto& asker) { return asker.Get() == receiver; }))
            askers.emplace_back(receiver);
}

}  // namespace App
