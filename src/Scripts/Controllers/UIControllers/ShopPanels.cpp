/*
 * Turns button clicks into panel requests and, in the store, a watched video into coins. Neither
 * panel opens another itself: it closes, then raises a signal for listeners to act on. The reward
 * takes two steps, AdsStoreCoinsOnClick to ask for the video and AdsStoreCoinsCallback to pay once
 * its result arrives.
 */
#include "Scripts/Controllers/UIControllers/ShopPanels.h"

#include "Engine/Ref.h"
#include "Engine/UI/Button.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Controllers {

using Enum::AnalyticsEnum;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;
using Managers::AnalyticsManager;

// --- Shop panel --------------------------------------------------------------------------------------------

void ShopUIPanelController::Start() {
    if (_closeShopButton) _closeShopButton->onClick.AddListener(this, [this] { OnShopPanelClosed(); });
    if (_storeOpenButton) _storeOpenButton->onClick.AddListener(this, [this] { OpenStoreOnClick(); });
}

void ShopUIPanelController::OnDestroy() {
    if (_closeShopButton) _closeShopButton->onClick.RemoveListeners(this);
    if (_storeOpenButton) _storeOpenButton->onClick.RemoveListeners(this);
}

void ShopUIPanelController::OnShopPanelClosed() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Main);
    // The panel and the state are separate requests; OpenStoreOnClick sends only the first.
    OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
}

void ShopUIPanelController::OpenStoreOnClick() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Store);
}

// --- Coin store --------------------------------------------------------------------------------------------

void StoreUIController::Awake() {
    if (_closeStoreButton) _closeStoreButton->onClick.AddListener(this, [this] { CloseStoreOnClick(); });
    if (_adsStoreCoinsButton) _adsStoreCoinsButton->onClick.AddListener(this, [this] { AdsStoreCoinsOnClick(); });
}

void StoreUIController::OnDestroy() {
    if (_closeStoreButton) _closeStoreButton->onClick.RemoveListeners(this);
    if (_adsStoreCoinsButton) _adsStoreCoinsButton->onClick.RemoveListeners(this);
}

void StoreUIController::CloseStoreOnClick() {
    ClosePanel();
    ExitAction.Raise(false);
}

void StoreUIController::AdsStoreCoinsOnClick() {
    // Logged before the manager check, so a click counts even when no video can be asked for.
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_store_coins_click);
    if (!_adsManager) return;
    _adsManager->ShowRewardVideo(
        [self = Engine::Ref<StoreUIController>(this)](bool success) {
            if (StoreUIController* store = self.Get()) store->AdsStoreCoinsCallback(success);
        },
        true, false);
}

void StoreUIController::AdsStoreCoinsCallback(bool success) {
    // Leaves before the log, so the success event counts only videos reported as successful.
    if (!success) return;
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_store_coins_success);
    if (_dataManager) _dataManager->AddGold(_adsGoldCount);
}

}  // namespace Assets::Scripts::Controllers
