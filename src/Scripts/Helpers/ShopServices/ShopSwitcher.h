#pragma once
// The hero shop's tab row: one tab per hero kind. Set up once when the shop state is created (Initialize):
// each tab view takes its kind's picture and, when its toggle turns on, announces that kind with the shop
// state's callbacks and record. At each opening of the shop (Invoke) the tab of the chosen hero's kind is
// turned on and announced again, so that kind may be announced twice.

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ShopLibraries.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/UIElements/Displayables/ShopCells.h"

namespace Engine {
class ToggleGroup;
}

namespace Assets::Scripts::Helpers::ShopServices {

class ShopSwitcher
    : public Corvel::Services::StableDisplayableService<Enum::LevelManagerEvents, Enum::ProductionType,
                                                        UIElements::DisplayableItemShopView,
                                                        UIElements::ShopSwitchContainer, float>,
      public Corvel::Interfaces::IServable<Enum::ProductionType, Data::ShopCellDecorationBucket,
                                           Data::ShopCellDecorationLibrary>,
      public Corvel::EventSystems::Publisher<Enum::ProductionType> {
public:
    using Listener = Corvel::Services::StableDisplayableService<Enum::LevelManagerEvents, Enum::ProductionType,
                                                                UIElements::DisplayableItemShopView,
                                                                UIElements::ShopSwitchContainer, float>;
    using Packer = Listener::Packer;
    using Announcement = Corvel::EventSystems::Publisher<Enum::ProductionType>::Packer;

    // Authored
    Data::ShopCellDecorationLibrary _serviceLibrary;  // the tabs' looks, by kind, in tab order
    Engine::ToggleGroup* _group = nullptr;

    void RequireUpdate(const Packer& args) override { Dispatch(args); }
    void Initialize(const Packer& args) override;
    void Invoke(const Packer& args) override;
    void Close(const Packer&) override {}

    [[nodiscard]] Data::ShopCellDecorationLibrary* ServiceLibrary() const override {
        return const_cast<Data::ShopCellDecorationLibrary*>(&_serviceLibrary);
    }
    void SetServiceLibrary(Data::ShopCellDecorationLibrary* library) override {
        if (library) _serviceLibrary = *library;
    }

    // The tab view of a kind, or nullptr before Initialize.
    [[nodiscard]] UIElements::DisplayableItemShopView* View(Enum::ProductionType kind) const;

    void OnDestroy() override;

private:
    void Announce(Enum::ProductionType kind, const Packer& from);
};

}  // namespace Assets::Scripts::Helpers::ShopServices
