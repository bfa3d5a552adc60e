/*
 * Keeps two race displays current by listening to the racers themselves: a finish bar showing each
 * racer's remaining distance, and a standings list ordered by that distance. Setup pairs racers
 * with container cells by index and subscribes a handler to each racer; from then on a racer's
 * trigger drives the update. Both measure against the finish transform stored at setup, so it must
 * be set before a distance is read. The records link a racer to its cell and are also the list
 * used to unsubscribe.
 */
#include "Scripts/Helpers/StatServices/StandingsServices.h"

#include <algorithm>
#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace Assets::Scripts::Controllers {

namespace {
using MarkableHandler = Corvel::EventSystems::Delegate<void(const Corvel::EventSystems::ArgPacker<Markable*, Enum::LevelManagerEvents>&)>;

// The distance is absolute, so it grows again beyond the finish. Axis 0 compares x, any other
// value y. Without a finish every distance is 0.
float DistanceAlong(const Engine::Transform* finish, float value, int axis) {
    if (!finish) return 0;
    const Engine::Vector3 f = finish->position();
    return std::fabs(value - (axis == 0 ? f.x : f.y));
}

Engine::RectTransform* RectOf(Engine::Component& cell) { return cell.gameObject().GetComponent<Engine::RectTransform>(); }

// The picture of a racer's kind under a scheme; an empty picture when the table has none.
const UnitCellDecorationBucket* Look(UnitCellColorizedLibrary* library, Enum::ColorScheme scheme, Enum::UnitType type) {
    // Looks up the scheme first, then the kind within it; a miss at either step gives null, which
    // callers must check.
    if (!library) return nullptr;
    const UnitCellColorizedBucket* entry = library->Item(scheme);
    return entry ? entry->Persons.Item(type) : nullptr;
}
}  // namespace

// --- Finish bar ----------------------------------------------------------------------------------------

float FinishRowService::GetDistanceX(Engine::Vector3 position) const { return DistanceAlong(_finishTransform, position.x, 0); }
float FinishRowService::GetDistanceY(Engine::Vector3 position) const { return DistanceAlong(_finishTransform, position.y, 1); }

void FinishRowService::Initialize(const Packer& args) {
    _finishTransform = args.FinishTransform;
    if (!_container) return;
    // The shorter list decides: with 5 racers and 3 cells, the last two racers get neither a cell
    // nor a subscription.
    const std::size_t cells = std::min(args.Markables.size(), _container->Elements.size());
    for (std::size_t i = 0; i < cells; ++i) {
        Markable* racer = args.Markables[i];
        DisplayableRowCellUI* cell = _container->Elements[i];
        if (!racer || !cell) continue;
        racer->AddOnTriggered(MarkableHandler::Bind<&FinishRowService::RequireDistance>(*this));
        Corvel::Displayables::DisplayableCellBucket<Markable*, DisplayableRowCellUI, int> record;
        record.SetKey(racer);
        record.Cell = cell;
        _displayableCellLibrary.Content().push_back(record);
        // The cast drops the fraction: finish at x = 100 and racer at x = 12.7 give 87.3, shown as
        // 87.
        const int d = static_cast<int>(GetDistanceX(racer->GetPosition()));
        const UnitCellDecorationBucket* look = Look(_cellDecorationLibrary, Enum::ColorScheme::Default, racer->Type());
        cell->SetCell(d, look ? look->Sprite : Engine::Sprite{}, racer);
        cell->SetProgress(d);
    }
}

void FinishRowService::RequireDistance(const Corvel::EventSystems::ArgPacker<Markable*, Enum::LevelManagerEvents>& args) {
    // The sender is the lookup key, so a move updates just that racer's cell.
    auto* record = _displayableCellLibrary.Item(args.Sender);
    if (record && record->Cell && args.Sender)
        record->Cell->SetProgress(static_cast<int>(GetDistanceX(args.Sender->GetPosition())));
}

void FinishRowService::Close(const Packer&) {
    for (auto& record : _displayableCellLibrary.Content())
        if (record.Key()) record.Key()->RemoveOnTriggered(MarkableHandler::Bind<&FinishRowService::RequireDistance>(*this));
    // Cleared only after the loop above, which needs the keys to reach the subscribed racers.
    _displayableCellLibrary.Content().clear();
}

// --- Standings -----------------------------------------------------------------------------------------

float StatsService::GetDistanceX(Engine::Vector3 position) const { return DistanceAlong(_finishTransform, position.x, 0); }

void StatsService::Invoke(const Packer& args) {
    _finishTransform = args.FinishTransform;
    // Unsubscribes the previous race's racers while their records still exist; otherwise a racer
    // used again would be subscribed twice.
    for (auto& record : _displayableCellLibrary.Content())
        if (record.Key()) record.Key()->RemoveOnTriggered(MarkableHandler::Bind<&StatsService::OrderByDistance>(*this));
    _displayableCellLibrary.Content().clear();
    // The size records are kept from the first race on and read from the start: a race set up again before
    // the last one closed (its cells still at their place widths) gets the right widths from its first move.
    if (!_container) return;
    const std::size_t cells = std::min(args.Markables.size(), _container->Elements.size());
    for (std::size_t i = 0; i < cells; ++i) {
        Markable* racer = args.Markables[i];
        DisplayableStatsCellUI* cell = _container->Elements[i];
        if (!racer || !cell) continue;
        racer->AddOnTriggered(MarkableHandler::Bind<&StatsService::OrderByDistance>(*this));
        Corvel::Displayables::DisplayableCellBucket<Markable*, DisplayableStatsCellUI, int> record;
        record.SetKey(racer);
        record.Cell = cell;
        _displayableCellLibrary.Content().push_back(record);
        const UnitCellDecorationBucket* look = Look(_cellDecorationLibrary, args.ColorScheme, racer->Type());
        cell->SetCell(static_cast<int>(i), look ? look->Sprite : Engine::Sprite{}, racer);
        if (look) cell->ColorizeTexts(look->TextColor);
        cell->SetProgress(0);
        RectValues rect;
        if (Engine::RectTransform* r = RectOf(*cell)) {
            const Engine::Vector2 size = r->Size();
            // Each place is narrower than the one before by offset: with width 300 and offset 20,
            // the first three cells become 300, 280 and 260. The original size is kept for Close.
            rect = {{size.x - offset * static_cast<float>(i), size.y}, size};
            r->SetSize(rect.TempSize);
        }
        // Added even when the cell has no rect transform, so that sizes and records keep matching
        // by index.
        _rects.push_back(rect);
    }
}

void StatsService::OrderByDistance(const Corvel::EventSystems::ArgPacker<Markable*, Enum::LevelManagerEvents>& args) {
    if (args.Event != Enum::LevelManagerEvents::OnUnitMoved) return;
    auto& order = _displayableCellLibrary.Content();
    // Stable, so racers at equal distance keep their current order instead of swapping on each
    // move. Distances 12, 5, 5 put the second racer first, the third second and the first last.
    // Keys are dereferenced unchecked because Invoke records no null racer.
    std::stable_sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
        return GetDistanceX(a.Key()->GetPosition()) < GetDistanceX(b.Key()->GetPosition());
    });
    for (std::size_t k = 0; k < order.size(); ++k) {
        DisplayableStatsCellUI* cell = order[k].Cell;
        if (!cell) continue;
        cell->SetProgress(static_cast<int>(k + 1));
        // The width belongs to the place, not the cell: whichever cell reaches place k takes the
        // k-th size.
        if (Engine::RectTransform* r = RectOf(*cell); r && k < _rects.size()) r->SetSize(_rects[k].TempSize);
        cell->transform().SetSiblingIndex(static_cast<int>(k));
    }
}

// Restores sizes only; records and subscriptions stay until the next Invoke drops them.
void StatsService::Close(const Packer&) {
    const auto& order = _displayableCellLibrary.Content();
    for (std::size_t k = 0; k < order.size() && k < _rects.size(); ++k)
        if (order[k].Cell)
            if (Engine::RectTransform* r = RectOf(*order[k].Cell)) r->SetSize(_rects[k].OriginSize);
}

}  // namespace Assets::Scripts::Controllers
