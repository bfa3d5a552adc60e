#pragma once
// The hero shop and the coin store: the shop panel's content (tab row, scrolling pages of hero cards with page
// dots, the selected hero's name, progress, price and buy button, back and store buttons), the hero previewed
// in the world beside the card, and the store panel (a rewarded video for coins). Enables the menu's and the
// results' buttons that lead there.
//
// Reads assets/Shop.json into services.shop (kept when set; a malformed file, or a catalogue rarity without a
// background, throws Engine::FatalError naming the file and the field). Runs last in AssembleGame, before the
// scene boots.

#include <array>

namespace Engine {
class Label;
class Scene;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {
namespace Controllers {
class ShopUIPanelController;
class StoreUIController;
}  // namespace Controllers
namespace Helpers::ShopServices {
class ShopSwitcher;
class PersonShopService;
class ListOfPagesUI;
class ScrollFocuser;
class SkinRotator;
}  // namespace Helpers::ShopServices
}  // namespace Assets::Scripts

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;
struct PanelsObjects;
struct GameFlowObjects;
struct StageObjects;

struct ShopObjects {
    Assets::Scripts::Controllers::ShopUIPanelController* shopPanel = nullptr;
    Assets::Scripts::Controllers::StoreUIController* storePanel = nullptr;
    Assets::Scripts::Helpers::ShopServices::ShopSwitcher* switcher = nullptr;
    std::array<Assets::Scripts::Helpers::ShopServices::PersonShopService*, 4> tabs{};  // Human, Bunny, Bear, Cat
    Assets::Scripts::Helpers::ShopServices::ListOfPagesUI* dots = nullptr;
    Assets::Scripts::Helpers::ShopServices::ScrollFocuser* scroller = nullptr;
    Assets::Scripts::Helpers::ShopServices::SkinRotator* rotator = nullptr;
    Engine::Transform* previewSpot = nullptr;  // where the previewed hero stands
    // The balance at the top right of the shop and of the store (CoinCounter.h); the game's coin counters
    // fill them.
    Engine::Label* shopCoinCounter = nullptr;
    Engine::Label* storeCoinCounter = nullptr;
};

ShopObjects AssembleShop(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                         const ServicesObjects& serviceObjects, const PanelsObjects& panels, const GameFlowObjects& flow,
                         const StageObjects& stage);

}  // namespace App
