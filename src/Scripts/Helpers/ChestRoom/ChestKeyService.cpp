/*
 * Keeps the list of spendable keys and makes the key cells match it, one request at a time. A
 * visit requires keys, then checks and spends them from the front; the returned bool is the answer
 * to the asker.
 */
#include "Scripts/Helpers/ChestRoom/ChestKeyService.h"

#include "Engine/GameObject.h"

namespace Assets::Scripts::Helpers {

using Enum::KeysEvents;
using UIElements::DisplayableChestKeyCell;

namespace {
void Show(DisplayableChestKeyCell* key, bool shown) {
    if (key) key->gameObject().SetActive(shown);
}
void Fill(DisplayableChestKeyCell* key, bool full) {
    if (key) key->SetProgress(full);
}
}  // namespace

bool ChestKeyService::RequireUpdate(const Packer& args) {
    // Without a container the row counts as empty, so requiring 2 keys gives none and returns
    // false.
    const std::vector<DisplayableChestKeyCell*> none;
    const std::vector<DisplayableChestKeyCell*>& cells = _container ? _container->Elements : none;
    switch (args.Event) {
    case KeysEvents::OnKeyChecked:
        // With 2 keys left, a KeyCount of 1 is answered true and 2 false.
        return args.KeyCount < static_cast<int>(_keysToUse.size());
    case KeysEvents::OnKeysRestored:
        _keysToUse = cells;
        for (DisplayableChestKeyCell* key : _keysToUse) {
            Fill(key, true);
            Show(key, false);
        }
        return true;
    case KeysEvents::OnKeyUsed:
        if (!_keysToUse.empty()) {
            Fill(_keysToUse.front(), false);
            _keysToUse.erase(_keysToUse.begin());
        }
        return true;
    case KeysEvents::OnKeysCleared:
        for (DisplayableChestKeyCell* key : _keysToUse) {
            Fill(key, false);
            Show(key, false);
        }
        _keysToUse.clear();
        return true;
    case KeysEvents::OnKeyRequired: {
        // Leftover keys are replaced, not added to: with one left and enough cells, requiring 3
        // gives 3, not 4.
        _keysToUse.clear();
        for (int i = 0; i < args.KeyCount && i < static_cast<int>(cells.size()); ++i) {
            DisplayableChestKeyCell* key = cells[static_cast<std::size_t>(i)];
            _keysToUse.push_back(key);
            Show(key, true);
            Fill(key, true);
        }
        return args.KeyCount <= static_cast<int>(cells.size());
    }
    }
    return false;
}

}  // namespace Assets::Scripts::Helpers
