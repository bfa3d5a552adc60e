/*
 * Finds the hero an achievement unlocks by walking the catalogue in order.
 */
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"

namespace Assets::Scripts::Data {

// Default matches the first entry that no achievement unlocks.
Enum::PersonType ItemLibrary::Item(Enum::InteractionEvents achievementEvent) const {
    for (const ItemBucket& entry : _content) {
        if (entry.AchievementEvent == achievementEvent) return entry.Key();
    }
    return Enum::PersonType::None;
}

}  // namespace Assets::Scripts::Data
