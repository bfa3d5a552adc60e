#pragma once
// The chest room's row of keys: answers the key questions of the battle-win state. The first key of
// _keysToUse is spent next; a key cell's toggle is on while the key can be spent.
//
//   OnKeyChecked    true when KeyCount is less than the keys left (asked with 0: is any key left)
//   OnKeysRestored  every key cell full and hidden; true
//   OnKeyUsed       the first key left goes off and out of the list (its cell stays shown); true
//   OnKeysCleared   every key left off and hidden, none left; true
//   OnKeyRequired   the first KeyCount key cells shown, full and spendable; false when there are fewer cells
//                   (those that exist are given)
//   anything else   false

#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Scripts/Enum/KeysEvents.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"

namespace Assets::Scripts::Helpers {

class ChestKeyService : public Corvel::DI::CallbackDependencyInjection<Enum::KeysEvents, Engine::Transform*, bool>,
                        public Corvel::Interfaces::IContainerable<UIElements::ChestKeyUIContainer> {
public:
    // Authored
    UIElements::ChestKeyUIContainer* _container = nullptr;

    bool RequireUpdate(const Packer& args) override;

    [[nodiscard]] UIElements::ChestKeyUIContainer* Container() const override { return _container; }
    void SetContainer(UIElements::ChestKeyUIContainer* container) override { _container = container; }

    [[nodiscard]] std::size_t KeysLeft() const { return _keysToUse.size(); }

private:
    std::vector<UIElements::DisplayableChestKeyCell*> _keysToUse;
};

}  // namespace Assets::Scripts::Helpers
