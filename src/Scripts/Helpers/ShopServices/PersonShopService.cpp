/*
 * Builds the cards of a hero catalogue page by page and turns a card's toggle into a preview, a
 * free take or a purchase. Initialize clears the former pages through Close, fills new ones and
 * hooks each card up through SetPurchseAction. The toggle handler, OnSelected, takes a hero priced
 * at 0 or less at once; otherwise it arms the buy button with OnBuyClicked. Both ways end in
 * OnPurchaseRequired, which runs the purchase callback. The two handlers share one CellState, so
 * the buy click works with the price and affordability found at selection.
 */
#include "Scripts/Helpers/ShopServices/PersonShopService.h"

#include <string>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/AchievementService.h"
#include "Scripts/Controllers/UIControllers/ShopPanels.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Enum/RarityType.h"
#include "Scripts/Enum/RotationType.h"
#include "Scripts/Enum/SoundEnum.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Helpers::ShopServices {

using Corvel::Services::PoolEvents;
using Enum::AnalyticsEnum;
using Enum::PersonType;
using Enum::RarityType;
using Managers::AnalyticsManager;
using UIElements::DisplayableItemCell;

namespace {
// A null widget is ignored, which lets callers pass optional labels and buttons without testing
// them first.
template <class T>
void Show(T* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
// A new page comes with these rarities even when the page before is not full.
bool StartsPage(RarityType rarity) {
    // This looks at one rarity alone, so it is true for every entry in a run of Blue ones;
    // Initialize pairs it with a test that the rarity changed.
    return rarity == RarityType::White || rarity == RarityType::Blue || rarity == RarityType::Gold;
}
}  // namespace

PersonShopService::PersonShopService() { _achievementPackage.Sender = this; }

void PersonShopService::Awake() { _camera = Engine::Camera::Main(scene()); }

// Without a localization table the key itself becomes the text, for example "Shop.Bought".
std::string PersonShopService::Localized(const std::string& key) const {
    return _localization ? Managers::Localize(*_localization, key) : key;
}

// OnPagesLoaded goes out last, with no page as sender, so its listeners hear it after every page
// created or destroyed in this update was announced.
void PersonShopService::RequireUpdate(const Packer& args) {
    Dispatch(args);
    // When Initialize has just selected the chosen hero's card, the preview is already up and this
    // does not ask the pool a second time.
    if (args.PlayerData && !IsOnShow(args.PlayerData->ActualSkin)) OnPreviewRequired(args.PlayerData->ActualSkin);
    RaisePage(Enum::ShopEvents::OnPagesLoaded, nullptr);
}

void PersonShopService::RaisePage(Enum::ShopEvents event, Engine::Transform* page) {
    PageEvents::Packer announcement;
    announcement.Event = event;
    announcement.Sender = page;
    PageEvents::RaiseOnTriggered(announcement);
}

void PersonShopService::Initialize(const Packer& args) {
    // The first callback that is set is kept; later updates do not replace it.
    if (!_itemSelectAction) _itemSelectAction = args.ItemSelectAction;
    // Clearing first makes Initialize repeatable: a second call rebuilds the row instead of adding
    // to it.
    Close(args);
    if (!_serviceLibrary || !_container) return;
    Data::PlayerData* data = args.PlayerData;
    const Data::PlayerItemPurseBucket* ownPurse = data ? data->ItemPurses.Item(_productionType) : nullptr;

    // Counts the cards on the current page, not the catalogue position, and doubles as the slot
    // given to Place.
    int i = 0;
    RarityType previous = RarityType::Bonus;
    UIElements::ItemShopPage* page = nullptr;
    for (const Data::ItemBucket& entry : _serviceLibrary->Content()) {
        // With 8 slots, a ninth White entry finds i at 8, and 8 % 8 is 0, so it opens a page; a
        // Blue entry after three White ones opens a page at i = 3. A SlotsOnPage of 0 or less
        // counts as 1, which keeps the modulo from dividing by zero.
        if ((entry.Rarity != previous && StartsPage(entry.Rarity)) || i % (SlotsOnPage > 0 ? SlotsOnPage : 1) == 0 || !page) {
            page = &_pagePrefab.Instantiate(scene(), _container, _container->position());
            // The row has no layout of its own: pages stand side by side, one page width apart.
            if (auto* rect = page->gameObject().GetComponent<Engine::RectTransform>())
                rect->anchoredPosition.x = static_cast<float>(_pages.size()) * rect->sizeDelta.x;
            // Added only after placing, so the size used above was this page's index: with pages
            // 600 wide, the third stands at x = 1200.
            _pages.emplace_back(page);
            // Listeners get the page while it still has no cards.
            RaisePage(Enum::ShopEvents::OnPageInitializated, &page->transform());
            i = 0;
        }
        const PersonType hero = entry.Key();
        Engine::Transform* parent = page->Container ? page->Container : &page->transform();
        DisplayableItemCell& cell = _cellTemplate.Instantiate(scene(), parent, parent->position());
        page->Place(cell, i);
        cell.SetCell(true, {entry.Icon, cell.Image() ? cell.Image()->sprite.nativeSize : Engine::Vector2{}}, hero);
        if (cell.Selectable) {
            cell.Selectable->SetGroup(_toggleGroup);
            cell.Selectable->SetIsOnWithoutNotify(false);
        }
        if (cell.Background && _rarityLibrary) {
            if (const Data::ShopRarityBucket* look = _rarityLibrary->Item(entry.Rarity)) {
                cell.Background->sprite = look->Background;
                cell.Background->color = look->Tint;
            }
        }
        cell.Page = page;
        const bool owned = ownPurse && ownPurse->Holds(hero);
        Show(cell.LockPointer, !owned);
        const Data::CollectibleAchievement* record =
            _achievementService ? _achievementService->GetAchievement(entry.AchievementEvent) : nullptr;
        // The pointer marks a hero that is earned but not yet taken: its record is complete and no
        // purse holds it.
        if (record && data && data->ItemPurses.GetProduction(hero) == Enum::ProductionType::None)
            Show(cell.AchievementPointer, record->CurrentValue >= record->TargetCount);
        SetPurchseAction(entry.Price, hero, &cell, args.ItemPurchaseFunc, data);

        Corvel::Displayables::DisplayableCellBucket<PersonType, DisplayableItemCell, bool> row;
        // This row is how Cell, Close and OnDestroy find the card later.
        row.SetKey(hero);
        row.Cell = &cell;
        _displayableCellLibrary.Content().push_back(row);
        // The comparison is with the entry just before, not with the page's first card: in White,
        // Green, White the Green card stays on the page, but the second White one starts a new
        // page.
        previous = entry.Rarity;
        ++i;
    }

    // The container is widened to hold the whole row: three pages of 600 make it 1800 wide.
    if (auto* row = _container->gameObject().GetComponent<Engine::RectTransform>(); row && !_pages.empty())
        if (auto* first = _pages.front().Get())
            if (auto* rect = first->gameObject().GetComponent<Engine::RectTransform>())
                row->sizeDelta.x = static_cast<float>(_pages.size()) * rect->sizeDelta.x;

    // Only the tab whose kind was announced selects a card by itself, and only when the chosen
    // hero is in that kind's purse.
    if (args.Event == _productionType && data) {
        const Data::PlayerItemPurseBucket* chosen = data->ItemPurses.Item(data->ActualSkin);
        if (chosen && chosen->Key() == _productionType) {
            if (DisplayableItemCell* cell = Cell(data->ActualSkin); cell && cell->Selectable) {
                // While the flag is down, OnSelected still previews and takes the hero but logs no
                // click or choose event.
                _sendClickEvent = false;
                cell->Selectable->SetIsOn(true);
                _sendClickEvent = true;
            }
        }
    }
}

void PersonShopService::Close(const Packer&) {
    for (auto& row : _displayableCellLibrary.Content()) {
        if (!row.Cell) continue;
        if (row.Cell->Selectable) {
            // The handler goes first, so a toggle change during the teardown cannot reach
            // OnSelected.
            row.Cell->Selectable->onValueChanged.RemoveListeners(this);
            row.Cell->Selectable->SetGroup(nullptr);  // the group must not turn a card that is going on or off
        }
        row.Cell->gameObject().SetActive(false);  // gone from sight now, destroyed at the end of the frame
        scene().Destroy(row.Cell->gameObject());
    }
    // The rows hold plain pointers to cards that are about to be destroyed, so they must not
    // outlive this call.
    _displayableCellLibrary.Content().clear();
    for (const auto& ref : _pages) {
        UIElements::ItemShopPage* page = ref.Get();
        if (!page) continue;
        // Announced before the page is destroyed, so listeners can still match its transform with
        // their own entries.
        RaisePage(Enum::ShopEvents::OnPageDestroyed, &page->transform());
        page->gameObject().SetActive(false);
        scene().Destroy(page->gameObject());
    }
    _pages.clear();
}

// Gives nullptr for a hero that has no card in this tab now.
DisplayableItemCell* PersonShopService::Cell(PersonType hero) const {
    const auto* row = _displayableCellLibrary.Item(hero);
    return row ? row->Cell : nullptr;
}

std::vector<UIElements::ItemShopPage*> PersonShopService::Pages() const {
    std::vector<UIElements::ItemShopPage*> pages;
    for (const auto& ref : _pages)
        if (UIElements::ItemShopPage* page = ref.Get()) pages.push_back(page);
    return pages;
}

// Replaces this service's handler on the card instead of adding one, and starts a fresh CellState.
// It runs for each card in Initialize and again after a buy click with the price that then holds.
void PersonShopService::SetPurchseAction(int price, PersonType hero, DisplayableItemCell* cell, PurchaseFunc purchase,
                                         Data::PlayerData* data) {
    if (!cell || !cell->Selectable) return;
    const Data::PlayerItemPurseBucket* ownPurse = data ? data->ItemPurses.Item(_productionType) : nullptr;
    auto state = std::make_shared<CellState>();
    state->hero = hero;
    // An owned hero costs 0 whatever the catalogue says, which sends OnSelected down its free
    // path.
    state->price = ownPurse && ownPurse->Holds(hero) ? 0 : price;
    state->cell = cell;
    state->purchase = purchase;
    state->data = data;
    cell->Selectable->onValueChanged.RemoveListeners(this);
    // The lambda holds the shared state, so the state lives as long as this listener or a buy
    // handler made from it.
    cell->Selectable->onValueChanged.AddListener(this, [this, state](bool on) { OnSelected(state, on); });
}

void PersonShopService::OnSelected(const std::shared_ptr<CellState>& state, bool on) {
    const Data::ItemBucket* entry = _serviceLibrary ? _serviceLibrary->Item(state->hero) : nullptr;
    const std::string name(Enum::NameOf(state->hero));
    // These are hidden for both on and off, so nothing from the former card stays visible; the
    // branches below show again what applies.
    Show(_buyButton, false);
    Show(_achievementText, false);
    Show(_missingCoinsText, false);
    Show(_boughtText, false);
    if (_productionText) _productionText->SetText(Localized(_heroesLocolizeKey + name));
    if (!on) return;  // the newly selected card's handler runs next and names its hero

    if (_audioManager) _audioManager->PlayButtonClickSound();
    Show(_lockImage, false);
    if (_sendClickEvent) AnalyticsManager::Instance().LogHeroEvent(AnalyticsEnum::Heroes_click, name);
    if (!IsOnShow(state->hero)) OnPreviewRequired(state->hero);

    // An owned hero has price 0 and skips this block, so its bonus is not announced again.
    if (entry && state->price > 0 && entry->Rarity == RarityType::Bonus) {
        Data::CollectibleAchievement* record =
            _achievementService ? _achievementService->GetAchievement(entry->AchievementEvent) : nullptr;
        if (!record) {
            Show(_achievementText, false);
        } else if (record->CurrentValue < record->TargetCount) {
            Show(_achievementText, true);
            if (_achievementText) {
                const std::string title = Localized(_achievementLocolizeKey + std::string(Enum::NameOf(record->Key())));
                // The label takes two lines: the title, then progress such as 3/10.
                _achievementText->SetText(title + "\n" + std::to_string(record->CurrentValue) + "/" +
                                          std::to_string(record->TargetCount));
            }
        } else {
            if (_audioManager) _audioManager->PlaySound(Enum::SoundEnum::Open_New_Character);
            AnalyticsManager::Instance().LogHeroEvent(AnalyticsEnum::Heroes_achievement_unlock, name);
            if (state->cell) {
                Show(state->cell->LockPointer, false);
                Show(state->cell->AchievementPointer, false);
            }
            // With the price at 0 this same call goes on into the free path below, and selecting
            // the card again skips this block, so the unlock sound and events are not repeated for
            // this state.
            state->price = 0;
            Show(_achievementText, false);
            _achievementPackage.Event = Enum::InteractionEvents::OnBonusTaken;
            AchievementEvents::RaiseOnTriggered(_achievementPackage);
        }
    }

    // Having exactly the price is enough: 500 coins pay for 500. Without player data nothing is
    // affordable.
    state->available = state->data && state->data->CoinBucket.Valuation() >= state->price;
    if (state->price <= 0) {
        Show(_achievementText, false);
        (void)OnPurchaseRequired(state->hero, state->price, state->purchase, state->data);
        if (_sendClickEvent) AnalyticsManager::Instance().LogHeroEvent(AnalyticsEnum::Heroes_choose, name);
        return;
    }
    if (_itemSelectAction) _itemSelectAction();
    if (_priceText) _priceText->SetText(std::to_string(state->price));
    if (PurchaseAbilityView) PurchaseAbilityView->SetIsOn(!state->available);
    if (_missingCoinsText && !state->available) {
        // A price of 500 with 320 coins gives "180"; without a localization table the bare number
        // is shown.
        const int coins = state->data ? state->data->CoinBucket.Valuation() : 0;
        const std::string missing = std::to_string(state->price - coins);
        _missingCoinsText->SetText(_localization ? Managers::Localize(*_localization, "Shop.MissingCoins", {missing}) : missing);
        Show(_missingCoinsText, true);
    }
    Show(_lockImage, true);
    Show(_buyButton, true);
    if (_buyButton) {
        // The buy button is shared by all cards. Without this, one click would also run the
        // handlers of cards selected earlier.
        _buyButton->onClick.RemoveAllListeners();
        _buyButton->onClick.AddListener(this, [this, state] { OnBuyClicked(state); });
    }
}

void PersonShopService::OnBuyClicked(const std::shared_ptr<CellState>& state) {
    if (state->available) {
        if (state->cell) Show(state->cell->LockPointer, false);
        Show(_achievementText, false);
        if (_audioManager) _audioManager->PlaySound(Enum::SoundEnum::Open_New_Character);
        AnalyticsManager::Instance().LogHeroEvent(AnalyticsEnum::Heroes_buy_confirm, Enum::NameOf(state->hero));
        const Data::ItemBucket* entry = _serviceLibrary ? _serviceLibrary->Item(state->hero) : nullptr;
        if (entry && entry->Rarity == RarityType::Bonus && _achievementService) {
            // Bought before it was earned: the achievement counts as done, so it never offers the hero again.
            if (Data::CollectibleAchievement* record = _achievementService->GetAchievement(entry->AchievementEvent))
                record->CurrentValue = record->TargetCount + 1;
        }
    } else if (_shopUIPanelController) {
        _shopUIPanelController->OpenStoreOnClick();
    }
    // The result is 0 after an accepted purchase and the old price after a refusal. Hooking the
    // card up again with it makes a bought hero free at its next selection.
    const int price = OnPurchaseRequired(state->hero, state->price, state->purchase, state->data);
    SetPurchseAction(price, state->hero, state->cell, state->purchase, state->data);
    if (state->available && price == 0) {
        Show(_missingCoinsText, false);
        if (_boughtText) _boughtText->SetText(Localized("Shop.Bought"));
        Show(_boughtText, true);
    }
}

// Returns what the hero costs from now on: 0 when the callback accepts, else the unchanged cost.
// The free path ignores the result.
int PersonShopService::OnPurchaseRequired(PersonType hero, int cost, const PurchaseFunc& purchase, Data::PlayerData* data) {
    if (data && data->CoinBucket.Valuation() >= cost) data->ActualSkin = hero;
    if (!purchase(hero, cost)) return cost;
    if (!IsOnShow(hero)) OnPreviewRequired(hero);
    Show(_buyButton, false);
    Show(_lockImage, false);
    return 0;
}

// The remembered hero alone is not enough: its model must also still exist, be active and stand
// under _personController.
bool PersonShopService::IsOnShow(PersonType hero) const {
    if (_previewedSkin != hero) return false;
    // The pool may have taken the model back since (another tab's preview, a state that gave every hero back).
    Engine::Transform* shown = _previewed.Get();
    return shown && shown->gameObject().activeSelf() && shown->parent() == _personController;
}

// When the pool gives no model, _previewed stays empty, so IsOnShow is false and the next request
// asks again.
void PersonShopService::OnPreviewRequired(PersonType hero) {
    _previewedSkin = hero;
    _previewed = {};
    PoolQuestion::Packer question;
    question.Sender = this;
    // The clearing question goes out before the request for the new model; both reuse one packer,
    // so the hero and rotation type are filled in only for the second.
    question.Event = PoolEvents::OnPoolIndexCleared;
    (void)PoolQuestion::RaiseOnTriggered(question);
    question.Event = PoolEvents::OnObjectRequired;
    question.Person = hero;
    question.RotationType = Enum::RotationType::Horizontal;
    Engine::Transform* model = PoolQuestion::RaiseOnTriggered(question);
    if (!model) return;
    if (_finishTransform) model->SetPosition(_finishTransform->position());
    model->SetParent(_personController, true);
    if (_camera) {
        const Engine::Vector3 eye = _camera->transform().position();
        // The target takes the model's own height, so the hero turns to the camera without
        // tilting: with the camera at y = 3 and the model at y = 0, it looks at y = 0.
        model->LookAt(Engine::Vector3{eye.x, model->position().y, eye.z});
    }
    _previewed = Engine::Ref<Engine::Transform>(model);
}

// Removes the listeners that captured this object, so a toggle or button that outlives it cannot
// call into it.
void PersonShopService::OnDestroy() {
    for (auto& row : _displayableCellLibrary.Content())
        if (row.Cell && row.Cell->Selectable) row.Cell->Selectable->onValueChanged.RemoveListeners(this);
    if (_buyButton) _buyButton->onClick.RemoveListeners(this);
}

}  // namespace Assets::Scripts::Helpers::ShopServices
