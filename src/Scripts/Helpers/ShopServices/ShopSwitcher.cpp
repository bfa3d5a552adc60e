/*
 * Links hero kinds to shop tabs and publishes a kind when its tab is chosen. Initialize pairs
 * entry i of _serviceLibrary with view i of the container and records the pairs in
 * _displayableCellLibrary, which View, Invoke and OnDestroy later read. Both ways of choosing, a
 * toggle turning on and Invoke, end in Announce, which sends the kind together with the callbacks
 * and record of a payload.
 */
#include "Scripts/Helpers/ShopServices/ShopSwitcher.h"

#include "Engine/UI/Toggle.h"
#include "Scripts/Data/PlayerData.h"

namespace Assets::Scripts::Helpers::ShopServices {

using Enum::ProductionType;

void ShopSwitcher::Initialize(const Packer& args) {
    // These records are the way back to the views that were hooked up, so the listeners go before
    // the list is cleared; otherwise a repeated Initialize would leave a tab announcing twice.
    for (auto& entry : _displayableCellLibrary.Content())
        if (entry.Cell && entry.Cell->Toggle) entry.Cell->Toggle->onValueChanged.RemoveListeners(this);
    _displayableCellLibrary.Content().clear();
    if (!_container) return;
    const auto& views = _container->Elements;
    const auto& entries = _serviceLibrary.Content();
    // Entries beyond the last view have no tab to show them.
    for (std::size_t i = 0; i < entries.size() && i < views.size(); ++i) {
        UIElements::DisplayableItemShopView* view = views[i];
        if (!view) continue;
        const ProductionType kind = entries[i].Key();
        view->SetCell(entries[i].Ratio, entries[i].Sprite, kind);
        if (view->Toggle) {
            // The payload is copied: the state's callbacks and record stay valid for the scene's life.
            view->Toggle->onValueChanged.AddListener(this, [this, kind, args](bool on) {
                // A toggle also reports being turned off, and that must not announce the kind
                // being left.
                if (on) Announce(kind, args);
            });
        }
        view->SetGroup(_group);
        Corvel::Displayables::DisplayableCellBucket<ProductionType, UIElements::DisplayableItemShopView, float> cell;
        cell.SetKey(kind);
        cell.Cell = view;
        _displayableCellLibrary.Content().push_back(cell);
    }
}

void ShopSwitcher::Invoke(const Packer& args) {
    if (!args.PlayerData) return;
    const Data::PlayerItemPurseBucket* purse = args.PlayerData->ItemPurses.Item(args.PlayerData->ActualSkin);
    if (!purse) return;
    const ProductionType kind = purse->Key();
    if (UIElements::DisplayableItemShopView* view = View(kind); view && view->Toggle) view->Toggle->SetIsOn(true);
    // Runs even when the kind has no tab or its toggle was already on, cases where the listener
    // may not fire.
    Announce(kind, args);
}

UIElements::DisplayableItemShopView* ShopSwitcher::View(ProductionType kind) const {
    const auto* entry = _displayableCellLibrary.Item(kind);
    return entry ? entry->Cell : nullptr;
}

void ShopSwitcher::Announce(ProductionType kind, const Packer& from) {
    Announcement announcement;
    announcement.Sender = this;
    announcement.Event = kind;
    announcement.ItemPurchaseFunc = from.ItemPurchaseFunc;
    announcement.ItemSelectAction = from.ItemSelectAction;
    announcement.CurrencyPurchaseFunc = from.CurrencyPurchaseFunc;
    announcement.PlayerData = from.PlayerData;
    Corvel::EventSystems::Publisher<ProductionType>::RaiseOnTriggered(announcement);
}

// The listeners capture this, so they must not outlive the switcher.
void ShopSwitcher::OnDestroy() {
    for (auto& entry : _displayableCellLibrary.Content())
        if (entry.Cell && entry.Cell->Toggle) entry.Cell->Toggle->onValueChanged.RemoveListeners(this);
}

}  // namespace Assets::Scripts::Helpers::ShopServices
