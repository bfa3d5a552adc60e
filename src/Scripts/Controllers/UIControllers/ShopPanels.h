#pragma once
// The two panels around the hero shop: the shop panel (its close and store buttons) and the coin store (a
// rewarded video for coins, and back). Their handlers are added to the buttons when the panel starts (shop)
// or wakes (store) and removed when it is destroyed.

#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

namespace Engine {
class Button;
}
namespace Assets::Scripts::Managers {
class AdsManager;
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Controllers {

class ShopUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Engine::Button* _closeShopButton = nullptr;
    Engine::Button* _storeOpenButton = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Back to the main menu panel and state.
    void OnShopPanelClosed();
    // To the coin store; the shop state stays, so closing the store comes back here.
    void OpenStoreOnClick();
};

class StoreUIController : public BaseUIPanelController {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;
    Managers::AdsManager* _adsManager = nullptr;
    Engine::Button* _closeStoreButton = nullptr;
    Engine::Button* _adsStoreCoinsButton = nullptr;
    int _adsGoldCount = 600;  // coins for one watched video

    void Awake() override;
    void OnDestroy() override;

    // Back to the state before.
    void CloseStoreOnClick();
    void AdsStoreCoinsOnClick();
    // Pays _adsGoldCount coins for a watched video; nothing otherwise.
    void AdsStoreCoinsCallback(bool success);
};

}  // namespace Assets::Scripts::Controllers
