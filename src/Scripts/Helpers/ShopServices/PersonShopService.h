#pragma once
// One tab of the hero shop: the pages of one hero kind's catalogue, their cards, the selection of a card, the
// purchase and the preview of the selected hero in the world.
//
// Hears the tab row (ShopSwitcher). Its action table binds the announced kinds: in the game a service builds
// its pages for its own kind (Initialize) and removes them for the three others (Close), so only the shown
// tab's pages exist. After either, it previews the chosen hero unless that hero is on show, and announces
// OnPagesLoaded.
//
// Pages start at the catalogue's first entry, whenever SlotsOnPage cards are on the page, and when the rarity
// changes to White, Blue or Gold (a change to Green or Violet stays on the page).
//
// Publishes page announcements (page dots, page scroller), the pool question (the hero pool answers with the
// hero's model) and OnBonusTaken (the achievement manager) when a hero that an achievement unlocked is taken.
//
// Selecting a card shows the hero's name and previews it. An owned hero (or one whose achievement is
// complete) becomes the chosen hero at once; one for sale shows its price, the lock and the buy button; the
// price is shown as unaffordable (PurchaseAbilityView on) when the coins do not reach it, and then the buy
// button opens the coin store. A Bonus hero whose achievement is incomplete shows its progress and can still be
// bought.

#include <memory>
#include <vector>

#include "Corvel/Legacy/EventSystems/Delegate.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ShopLibraries.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Enum/ShopEvents.h"
#include "Scripts/UIElements/Displayables/ShopCells.h"

namespace Engine {
class Button;
class Camera;
class Image;
class Label;
class LocalizationTable;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace Assets::Scripts {
class AchievementService;
namespace Data {
class PlayerData;
}
namespace Managers {
class AudioManager;
}
namespace Controllers {
class ShopUIPanelController;
}
}  // namespace Assets::Scripts

namespace Assets::Scripts::Helpers::ShopServices {

class PersonShopService
    : public Corvel::Services::DynamicDisplayableService<Enum::ProductionType, Enum::PersonType,
                                                         UIElements::DisplayableItemCell, bool>,
      public Corvel::Interfaces::IServable<Enum::PersonType, Data::ItemBucket, Data::ItemLibrary>,
      public Corvel::EventSystems::Publisher<Engine::Transform*, Enum::ShopEvents>,
      public Corvel::EventSystems::Publisher<Engine::Component*, Corvel::Services::PoolEvents, Engine::Transform*>,
      public Corvel::EventSystems::Publisher<Enum::InteractionEvents> {
public:
    using Listener = Corvel::Services::DynamicDisplayableService<Enum::ProductionType, Enum::PersonType,
                                                                 UIElements::DisplayableItemCell, bool>;
    using Packer = Listener::Packer;
    using PageEvents = Corvel::EventSystems::Publisher<Engine::Transform*, Enum::ShopEvents>;
    using PoolQuestion = Corvel::EventSystems::Publisher<Engine::Component*, Corvel::Services::PoolEvents, Engine::Transform*>;
    using AchievementEvents = Corvel::EventSystems::Publisher<Enum::InteractionEvents>;
    using PurchaseFunc = Corvel::EventSystems::Delegate<bool(Enum::PersonType, int)>;

    // Authored
    Enum::ProductionType _productionType = Enum::ProductionType::None;  // the kind of this tab
    const Data::ItemLibrary* _serviceLibrary = nullptr;                 // its catalogue
    // The card and page templates. The base's _cellPrefab pointer is not used: the engine copies templates
    // from recipes.
    Engine::Prefab<UIElements::DisplayableItemCell> _cellTemplate;
    Engine::Prefab<UIElements::ItemShopPage> _pagePrefab;
    Engine::Label* _productionText = nullptr;  // the selected hero's name
    Engine::Button* _buyButton = nullptr;
    Engine::Toggle* PurchaseAbilityView = nullptr;  // on: the price cannot be paid
    Engine::Label* _priceText = nullptr;
    Engine::Image* _lockImage = nullptr;  // shown with the price
    Controllers::ShopUIPanelController* _shopUIPanelController = nullptr;
    Engine::ToggleGroup* _toggleGroup = nullptr;  // one selected card at a time
    int SlotsOnPage = 8;
    Engine::Label* _achievementText = nullptr;
    AchievementService* _achievementService = nullptr;
    const Data::ShopRarityLibrary* _rarityLibrary = nullptr;
    Managers::AudioManager* _audioManager = nullptr;
    Engine::Transform* _personController = nullptr;  // parent of the previewed hero
    Engine::LocalizationTable* _localization = nullptr;
    // Said to the player, not only shown by colour: how many coins a price lacks ("Shop.MissingCoins", with the
    // number), and that a hero was just bought ("Shop.Bought"). Either may be left out.
    Engine::Label* _missingCoinsText = nullptr;
    Engine::Label* _boughtText = nullptr;

    static constexpr const char* _achievementFormat = "{0}\n{1}/{2}";
    static constexpr const char* _heroesLocolizeKey = "Heroes.";
    static constexpr const char* _achievementLocolizeKey = "Achievement.";

    PersonShopService();

    void RequireUpdate(const Packer& args) override;
    void Initialize(const Packer& args) override;
    void Invoke(const Packer&) override {}
    void Close(const Packer& args) override;

    [[nodiscard]] Data::ItemLibrary* ServiceLibrary() const override { return const_cast<Data::ItemLibrary*>(_serviceLibrary); }
    void SetServiceLibrary(Data::ItemLibrary* library) override { _serviceLibrary = library; }
    [[nodiscard]] Enum::ProductionType ProductionType() const { return _productionType; }
    void SetProductionType(Enum::ProductionType type) { _productionType = type; }
    void SetFinishTransform(Engine::Transform* spot) { _finishTransform = spot; }

    // What the tab shows now (tests and the page components look at it).
    [[nodiscard]] UIElements::DisplayableItemCell* Cell(Enum::PersonType hero) const;
    [[nodiscard]] std::vector<UIElements::ItemShopPage*> Pages() const;
    [[nodiscard]] Enum::PersonType PreviewedSkin() const { return _previewedSkin; }

    void Awake() override;
    void OnDestroy() override;

private:
    // The selection handler's values; shared by the handler's copies, so a price set to 0 by an unlocked
    // achievement stays 0.
    struct CellState {
        Enum::PersonType hero = Enum::PersonType::None;
        int price = 0;
        bool available = false;
        UIElements::DisplayableItemCell* cell = nullptr;
        PurchaseFunc purchase;
        Data::PlayerData* data = nullptr;
    };

    void SetPurchseAction(int price, Enum::PersonType hero, UIElements::DisplayableItemCell* cell, PurchaseFunc purchase,
                          Data::PlayerData* data);
    void OnSelected(const std::shared_ptr<CellState>& state, bool on);
    void OnBuyClicked(const std::shared_ptr<CellState>& state);
    int OnPurchaseRequired(Enum::PersonType hero, int cost, const PurchaseFunc& purchase, Data::PlayerData* data);
    void OnPreviewRequired(Enum::PersonType hero);
    // The hero was previewed by this tab and the pool has not taken its model back since.
    [[nodiscard]] bool IsOnShow(Enum::PersonType hero) const;
    void RaisePage(Enum::ShopEvents event, Engine::Transform* page);
    [[nodiscard]] std::string Localized(const std::string& key) const;

    AchievementEvents::Packer _achievementPackage;
    Engine::Camera* _camera = nullptr;  // the main camera, taken on waking
    bool _sendClickEvent = true;        // false while the shop selects the chosen hero by itself
    std::vector<Engine::Ref<UIElements::ItemShopPage>> _pages;
    Enum::PersonType _previewedSkin = Enum::PersonType::None;
    Engine::Ref<Engine::Transform> _previewed;  // the model on show
    Corvel::EventSystems::Delegate<void()> _itemSelectAction;
};

}  // namespace Assets::Scripts::Helpers::ShopServices
