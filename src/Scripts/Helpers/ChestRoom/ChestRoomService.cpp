/*
 * Runs a visit to the chest room, from the closed row of chests to the buttons shown once the keys
 * are spent. Invoke resets the visit and gives each chest toggle a listener that leads to
 * CalculateChests, which spends a key, draws the hero or coins and pays out through the payload's
 * callbacks. When no key is left, a button appears and EnableSkipAbility changes another after a
 * delay; a watched video returns through GetKeysCallback with more keys. Initialize must come
 * before a video is asked for, because it stores the payload that the video's reply uses.
 */
#include "Scripts/Helpers/ChestRoom/ChestRoomService.h"

#include <algorithm>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/FeedbackEvents.h"
#include "Scripts/Enum/KeysEvents.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/AudioManager.h"

namespace Assets::Scripts::Helpers {

using Enum::AnalyticsEnum;
using Enum::ChestType;
using Enum::KeysEvents;
using Managers::AnalyticsManager;
using UIElements::DisplayableChestRoomCell;

namespace {
// An unassigned button is skipped, so each of the room's buttons is optional.
void Show(Engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void ChestRoomService::Initialize(const Packer& args) {
    // Kept because the video's reply arrives with only a success flag, and GetKeysCallback still
    // needs KeyFunc.
    _adsGetKeys = args;
    if (_keyRequireButton) _keyRequireButton->onClick.AddListener(this, [this] { OnKeyRequireClicked(); });
    if (_continueButton) _continueButton->onClick.AddListener(this, [this] { Show(_continueButton, false); });
}

void ChestRoomService::OnKeyRequireClicked() {
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_chests_keys_click);
    StopAllRoutines();  // a pending change of the no-thanks button is cancelled
    // Without an ads manager the click counts as a failed video, which brings the buttons back at
    // once.
    if (!_adsManager) {
        GetKeysCallback(false);
        return;
    }
    _adsManager->ShowRewardVideo(
        [self = Engine::Ref<ChestRoomService>(this)](bool success) {
            // The room may be gone by the time the video ends, so the reply goes through a checked
            // reference.
            if (ChestRoomService* room = self.Get()) room->GetKeysCallback(success);
        },
        true, false);
}

void ChestRoomService::Invoke(const Packer& args) {
    _isPrizeAchieved = false;
    _attempts = _attemptNumber;
    // The old entries are the record of which toggles were listened to, so listeners go before the
    // list is cleared. One left behind would still act with the last visit's payload.
    for (auto& entry : _displayableCellLibrary.Content())
        if (entry.Cell && entry.Cell->Selectable) entry.Cell->Selectable->onValueChanged.RemoveListeners(this);
    _displayableCellLibrary.Content().clear();
    const std::vector<DisplayableChestRoomCell*> none;
    const std::vector<DisplayableChestRoomCell*>& cells = _container ? _container->Elements : none;
    _chestsToOpen = cells;

    Data::ChestBucket* rare = _serviceLibrary.Item(ChestType::Rare);
    if (args.Item && rare) {
        // The offered hero is written into the Rare entry itself; CalculateChests later takes both
        // the picture and the purchase key from there.
        rare->Sprite = {args.Item->Icon, _heroIconSize};
        rare->Type = args.Item->Key();
    }
    if (_previewImage && rare) {
        _previewImage->SetCell(false, rare->Sprite, nullptr);
        _previewImage->SetRatio();
    }
    if (args.KeyFunc) args.KeyFunc(KeysEvents::OnKeyRequired, 2);

    for (DisplayableChestRoomCell* cell : cells) {
        if (!cell) continue;
        Corvel::Displayables::DisplayableCellBucket<Engine::Transform*, DisplayableChestRoomCell, bool> entry;
        entry.SetKey(&cell->transform());
        entry.Cell = cell;
        _displayableCellLibrary.Content().push_back(entry);
        cell->ShowClosed();  // nothing of the last visit's chests
        if (!cell->Selectable) continue;
        cell->Selectable->interactable = true;
        cell->Selectable->SetIsOn(false);
        // The payload is captured by copy, since the click comes long after Invoke has returned.
        // Turning a toggle off does nothing here.
        cell->Call = [this, cell, args](bool on) {
            if (on) CalculateChests(cell, args);
        };
        cell->Selectable->onValueChanged.AddListener(this, cell->Call);
    }
}

void ChestRoomService::CalculateChests(DisplayableChestRoomCell* cell, const Packer& args) {
    const auto found = std::find(_chestsToOpen.begin(), _chestsToOpen.end(), cell);
    if (found == _chestsToOpen.end()) return;  // opened already
    if (args.KeyFunc) {
        if (!args.KeyFunc(KeysEvents::OnKeyChecked, 0)) {
            if (cell->Selectable) cell->Selectable->SetIsOn(false);  // no key left: it stays closed
            return;
        }
        args.KeyFunc(KeysEvents::OnKeyUsed, 1);
    }
    // Removed before the toggle is set on below, so a repeated call for this chest stops at the
    // search and spends no second key.
    _chestsToOpen.erase(found);
    const int closed = static_cast<int>(_chestsToOpen.size());
    // With three chests, the first opened leaves 2 and draws 0 or 1; the second leaves 1 and can
    // only draw 0, so the hero is out by then.
    const int draw = scene().random().Range(0, closed);  // 0 when none is left closed

    const Data::ChestBucket* rare = _serviceLibrary.Item(ChestType::Rare);
    const Data::ChestBucket* simple = _serviceLibrary.Item(ChestType::Simple);
    if (draw == 0 && !_isPrizeAchieved && rare) {
        if (_audioManager) _audioManager->PlaySound(Enum::SoundEnum::Open_New_Character);
        _isPrizeAchieved = true;
        cell->SetCell(true, rare->Sprite, &cell->transform());
        cell->SetRatio(5);
        if (cell->Text()) cell->Text()->gameObject().SetActive(false);
        if (args.ItemPurchaseFunc) args.ItemPurchaseFunc(rare->Type, 0);
    } else if (simple) {
        if (_audioManager) _audioManager->PlaySound(Enum::SoundEnum::Coins);
        const int amount = scene().random().Range(simple->PayoutRange.first, simple->PayoutRange.second);
        if (cell->Selectable) cell->Selectable->SetIsOn(true);
        if (cell->Text()) cell->Text()->gameObject().SetActive(true);
        cell->SetCell(true, simple->Sprite, &cell->transform());
        cell->SetRatio(1.5f);
        if (cell->Text()) cell->Text()->SetText(std::to_string(amount));
        if (args.FeedbackAction) args.FeedbackAction(Enum::FeedbackEvents::OnFeedbackRequired, cell);
        if (args.CurrencyPurchaseFunc) args.CurrencyPurchaseFunc(Enum::CurrencyType::Coins, amount);
    }

    if (args.KeyFunc && !args.KeyFunc(KeysEvents::OnKeyChecked, 0)) {
        // With one video per visit, running out the first time offers the video; after a
        // successful one _attempts is 0 and the continue button comes instead.
        const bool video = _attempts > 0;
        Show(video ? _keyRequireButton : _continueButton, true);
        StartRoutine(EnableSkipAbility(video, _skipDelay));
    }
    if (cell->Selectable) cell->Selectable->interactable = false;  // an opened chest cannot be clicked again
}

Engine::Routine ChestRoomService::EnableSkipAbility(bool isEnabled, float delay) {
    co_await Engine::Seconds(delay);
    Show(_noThanksButton, isEnabled);
}

void ChestRoomService::GetKeysCallback(bool success) {
    if (!success) {
        Show(_keyRequireButton, true);
        Show(_noThanksButton, true);
        return;
    }
    // Only a successful video uses up an attempt, so a failed one can be tried again.
    --_attempts;
    Show(_keyRequireButton, false);
    if (_adsGetKeys.KeyFunc) _adsGetKeys.KeyFunc(KeysEvents::OnKeyRequired, 3);
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_chests_keys_success);
}

void ChestRoomService::Close(const Packer& args) {
    // The toggles keep their listeners here; the next Invoke removes them.
    if (args.KeyFunc) args.KeyFunc(KeysEvents::OnKeysRestored, 0);
}

}  // namespace Assets::Scripts::Helpers
