#pragma once
// The containers of the chest room's and the gift chain's pre-placed cells, in display order.

#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Scripts/UIElements/Displayables/RewardCells.h"

namespace Assets::Scripts::UIElements {

class ChestKeyUIContainer : public Corvel::Services::UIContainer<DisplayableChestKeyCell> {};
class ChestRoomUIContainer : public Corvel::Services::UIContainer<DisplayableChestRoomCell> {};
class GiftContainer : public Corvel::Services::UIContainer<DisplayableGiftLink> {};

}  // namespace Assets::Scripts::UIElements
