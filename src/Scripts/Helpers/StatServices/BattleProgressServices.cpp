/*
 * Turns round numbers into what a battle's progress display shows. CurrentLevel keeps running
 * across battles, so both services reduce it modulo LevelCount, after getting their LevelData
 * through BattleOf. GiftChainService works on the links that Initialize recorded, so Invoke lights
 * nothing before it; EndLevelService keeps no state between calls.
 */
#include "Scripts/Helpers/StatServices/BattleProgressServices.h"

#include "Engine/GameObject.h"
#include "Scripts/Data/LevelData.h"

namespace Assets::Scripts::Helpers {

using Enum::GameManagerEvents;

namespace {
// The payload's battle, or nullptr when it has none to count with.
const Data::LevelData* BattleOf(const Corvel::EventSystems::ArgPacker<Engine::Component*, GameManagerEvents>& args) {
    // A count of at least 1 also keeps the modulo in the callers from dividing by zero.
    return args.LevelData && args.LevelData->LevelCount >= 1 ? args.LevelData : nullptr;
}
}  // namespace

void GiftChainService::TurnAllOff() {
    for (auto& entry : _displayableCellLibrary.Content())
        if (entry.Cell) entry.Cell->SetProgress(false);
}

void GiftChainService::Light(int index) {
    // An index without a record, such as -1, lights nothing.
    if (auto* entry = _displayableCellLibrary.Item(index); entry && entry->Cell) entry->Cell->SetProgress(true);
}

void GiftChainService::Initialize(const Packer& args) {
    TurnAllOff();
    const Data::LevelData* battle = BattleOf(args);
    if (!battle || !_container) return;
    const auto& links = _container->Elements;
    // Runs to LevelCount inclusive because of the gift: 3 rounds record links 0 to 3, fewer if the
    // container is shorter.
    for (int i = 0; i <= battle->LevelCount && i < static_cast<int>(links.size()); ++i) {
        UIElements::DisplayableGiftLink* link = links[static_cast<std::size_t>(i)];
        if (!link) continue;
        if (i == battle->LevelCount) link->SetCell(false, _giftSprite, i);
        Corvel::Displayables::DisplayableCellBucket<int, UIElements::DisplayableGiftLink, bool> entry;
        entry.SetKey(i);
        entry.Cell = link;
        // Appends without clearing, so Close has to come before the next Initialize or links are
        // recorded twice.
        _displayableCellLibrary.Content().push_back(entry);
    }
}

void GiftChainService::Invoke(const Packer& args) {
    switch (args.Event) {
    case GameManagerEvents::OnLevelComplete:
        // With 3 rounds per battle, CurrentLevel 5 gives 5 % 3 - 1 = 1, the second link.
        if (const Data::LevelData* battle = BattleOf(args)) Light(battle->CurrentLevel % battle->LevelCount - 1);
        break;
    case GameManagerEvents::OnBattleComplete:
        if (const Data::LevelData* battle = BattleOf(args)) Light(battle->LevelCount);
        break;
    case GameManagerEvents::OnBattleStarted:
        TurnAllOff();
        break;
    default:
        break;
    }
}

void GiftChainService::Close(const Packer&) {
    TurnAllOff();
    _displayableCellLibrary.Content().clear();
}

void EndLevelService::RequireUpdate(const Packer& args) {
    if (args.Event != _invokingEvent) return;
    const Data::LevelData* battle = BattleOf(args);
    if (!battle) return;
    const bool last = battle->CurrentLevel % battle->LevelCount == 0;
    const EndLevelBucket* shown = _endLevelLibrary.Item(last);
    if (!shown) return;
    for (Engine::GameObject* go : shown->ObjectsToActivate)
        if (go) go->SetActive(true);
    // Hiding comes last, so an object listed in both entries ends up inactive.
    if (const EndLevelBucket* hidden = _endLevelLibrary.Item(!last))
        for (Engine::GameObject* go : hidden->ObjectsToActivate)
            if (go) go->SetActive(false);
}

}  // namespace Assets::Scripts::Helpers
