#pragma once
// Cell bases: a small component that shows one thing (a runner's progress bar, a hero's card, a chest) with a
// picture and a progress value. The cell-list services fill and update cells only through SetCell and
// SetProgress, and keep the cells they show in a DisplayableCellLibrary keyed by the thing each cell shows.
//
// The cell does not own its picture widget, its selectable or its holder: they belong to the scene (or, for
// a holder that is a value, are copied in).

#include <utility>

#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/Component.h"
#include "Engine/UI/Image.h"

namespace Corvel::Displayables {

// A cell that shows `THolder`, with progress and counts in the cell's own unit `TMarker`.
template <class THolder, class TMarker>
class DisplayableCellUI : public Engine::Component, public Interfaces::IDependable {
public:
    // Authored
    Engine::Image* _cellImage = nullptr;  // the cell's picture

    [[nodiscard]] Engine::Image* Image() const { return _cellImage; }
    void SetImage(Engine::Image* image) { _cellImage = image; }
    [[nodiscard]] const THolder& Holder() const { return _holder; }
    void SetHolder(THolder holder) { _holder = std::move(holder); }

    // Fills the cell: `number` is its count or progress maximum, `image` its picture, `holder` what it shows.
    // Each cell decides which of the three it uses.
    virtual void SetCell(TMarker number, const Engine::Sprite& image, THolder holder) = 0;
    // Shows progress `n` in the cell's own way; a cell without progress does nothing.
    virtual void SetProgress(TMarker n) = 0;

protected:
    THolder _holder{};  // set at run time
};

// A cell the player can select: InteractableDisplayableCell<THolder, TMarket, TSelectable> is a
// DisplayableCellUI with a selectable (every game cell of this kind uses a toggle);
// InteractableDisplayableCell<TSelectable> is a DisplayableCell with one. One variadic name, one
// specialisation per form, as the two forms take different parameters.
template <class... Ts>
class InteractableDisplayableCell;

// A plain cell without holder or operations. No game cell derives from it.
class DisplayableCell : public Engine::Component, public Interfaces::IDependable {
public:
    // Authored
    Engine::Image* _cellImage = nullptr;
};

template <class THolder, class TMarket, class TSelectable>
class InteractableDisplayableCell<THolder, TMarket, TSelectable> : public DisplayableCellUI<THolder, TMarket> {
public:
    // Authored
    TSelectable* Selectable = nullptr;
};

template <class TSelectable>
class InteractableDisplayableCell<TSelectable> : public DisplayableCell {
public:
    // Authored
    TSelectable* Selectable = nullptr;
};

// A run-time entry of a cell table: Key = the holder, Cell = the cell that shows it. Never authored.
template <class THolder, class TCell, class TMarker>
class DisplayableCellBucket : public LibS::ParametersBucket<THolder> {
public:
    TCell* Cell = nullptr;
};

// The cells a service shows, keyed by holder; created empty. Lookup returns the first entry whose key equals.
template <class THolder, class TCell, class TMarker>
class DisplayableCellLibrary : public LibS::LinkedLibrary<THolder, DisplayableCellBucket<THolder, TCell, TMarker>> {};

}  // namespace Corvel::Displayables
