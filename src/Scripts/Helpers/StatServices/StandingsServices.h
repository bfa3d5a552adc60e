/*
 * Declares both race displays as services over one template, keyed by racer and fed by
 * LevelManagerEvents. They are set up at different steps: FinishRowService works in Initialize and
 * leaves Invoke empty, StatsService the reverse, and both clean up in Close. Once subscribed,
 * racers reach RequireDistance and OrderByDistance directly, without passing through
 * RequireUpdate. The distances are measured to a finish that the set-up step takes from its
 * payload.
 */
#pragma once
// The race while it runs: FinishRowService gives every racer a bar that fills toward the finish;
// StatsService keeps one cell per racer in place order, the leader's cell widest.

#include <vector>

#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Engine/Math.h"
#include "Scripts/UIElements/Displayables/StandingsCells.h"

namespace Assets::Scripts::Controllers {

// The racer pointer is the record's key, so a cell can be found from an announcement's Sender.
template <class TCell, class TContainer>
using RaceCellService = Corvel::Services::StableDisplayableService<Enum::LevelManagerEvents, Markable*, TCell, TContainer, int>;

class FinishRowService : public RaceCellService<DisplayableRowCellUI, FinishRowUIContainer>,
                         public Corvel::Interfaces::IServable<Enum::ColorScheme, UnitCellColorizedBucket, UnitCellColorizedLibrary> {
public:
    // Authored
    UnitCellColorizedLibrary* _cellDecorationLibrary = nullptr;

    void RequireUpdate(const Packer& args) override { Dispatch(args); }
    void Initialize(const Packer& args) override;
    void Invoke(const Packer&) override {}
    void Close(const Packer& args) override;
    [[nodiscard]] UnitCellColorizedLibrary* ServiceLibrary() const override { return _cellDecorationLibrary; }
    // Stores the pointer without copying, so the library has to outlive the service; with nullptr
    // the cells get an empty picture.
    void SetServiceLibrary(UnitCellColorizedLibrary* library) override { _cellDecorationLibrary = library; }

    [[nodiscard]] float GetDistanceX(Engine::Vector3 position) const;
    [[nodiscard]] float GetDistanceY(Engine::Vector3 position) const;
    void RequireDistance(const Corvel::EventSystems::ArgPacker<Markable*, Enum::LevelManagerEvents>& args);
};

// The size of a standings cell for its place, and as authored.
struct RectValues {
    // The authored width less offset times the place counted from 0; the height is unchanged.
    Engine::Vector2 TempSize;
    Engine::Vector2 OriginSize;
};

class StatsService : public RaceCellService<DisplayableStatsCellUI, StatsDisplayUIContainer>,
                     public Corvel::Interfaces::IServable<Enum::ColorScheme, UnitCellColorizedBucket, UnitCellColorizedLibrary> {
public:
    // Authored
    UnitCellColorizedLibrary* _cellDecorationLibrary = nullptr;
    float offset = 20;  // width lost per place

    void RequireUpdate(const Packer& args) override { Dispatch(args); }
    void Initialize(const Packer&) override {}
    void Invoke(const Packer& args) override;
    void Close(const Packer& args) override;
    [[nodiscard]] UnitCellColorizedLibrary* ServiceLibrary() const override { return _cellDecorationLibrary; }
    void SetServiceLibrary(UnitCellColorizedLibrary* library) override { _cellDecorationLibrary = library; }

    void OrderByDistance(const Corvel::EventSystems::ArgPacker<Markable*, Enum::LevelManagerEvents>& args);
    [[nodiscard]] float GetDistanceX(Engine::Vector3 position) const;
    [[nodiscard]] const std::vector<RectValues>& Rects() const { return _rects; }

private:
    // One entry per recorded cell, in the order of places from the leader down; rebuilt by Invoke.
    std::vector<RectValues> _rects;
};

}  // namespace Assets::Scripts::Controllers
