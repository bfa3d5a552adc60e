/*
 * Turns page announcements into a row of dots and a snapping scroll position, with the page's
 * Transform as the key both sides share. OnPageInitializated gives a page its dot and its scroller
 * entry, OnPagesLoaded wires the dots, and OnPageDestroyed removes both. A lit dot or a finished
 * drag raises OnPageFocused; handling that event lights the matching dot in one class and scrolls
 * the content in the other. The hero rotation and the sub-canvas buttons work apart from this,
 * driven by pool events and level manager events.
 */
#include "Scripts/Helpers/ShopServices/ShopPages.h"

#include <algorithm>
#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/UI/Toggle.h"

namespace Assets::Scripts::Helpers::ShopServices {

using Corvel::Services::PoolEvents;
using Enum::ShopEvents;

// --- Page dots ---------------------------------------------------------------------------------------------

void ListOfPagesUI::RequireUpdate(const Packer& args) {
    switch (args.Event) {
        case ShopEvents::OnPageInitializated: {
            // A dot made here has no listener and no group from this class yet; both are set on
            // OnPagesLoaded, once the row is complete.
            if (!args.Sender || !_pointerPrefab) return;
            PagesBucket entry;
            entry.SetKey(args.Sender);
            entry.Pointer = &_pointerPrefab.Instantiate(scene(), _container, _container ? _container->position() : Engine::Vector3{});
            _pagesLibrary.Content().push_back(entry);
            LayOutDots();
            return;
        }
        case ShopEvents::OnPageDestroyed: {
            auto& dots = _pagesLibrary.Content();
            const auto found = std::find_if(dots.begin(), dots.end(), [&](const PagesBucket& b) { return b.Key() == args.Sender; });
            if (found == dots.end()) return;
            if (found->Pointer) {
                // The listener goes first, so nothing the toggle does while it leaves its group or
                // is switched off can announce a page that is going away.
                found->Pointer->onValueChanged.RemoveListeners(this);
                found->Pointer->SetGroup(nullptr);
                found->Pointer->gameObject().SetActive(false);
                scene().Destroy(found->Pointer->gameObject());
            }
            dots.erase(found);
            LayOutDots();
            return;
        }
        case ShopEvents::OnPagesLoaded: {
            auto& dots = _pagesLibrary.Content();
            for (auto it = dots.rbegin(); it != dots.rend(); ++it) {
                Engine::Toggle* dot = it->Pointer;
                if (!dot) continue;
                dot->SetGroup(_toggleGroup);
                // OnPagesLoaded can arrive again for a dot that is already wired; without this
                // removal one tap would announce its page several times.
                dot->onValueChanged.RemoveListeners(this);
                Engine::Transform* page = it->Key();
                dot->onValueChanged.AddListener(this, [this, page](bool on) {
                    if (!on) return;
                    Packer focus;
                    focus.Event = ShopEvents::OnPageFocused;
                    focus.Sender = page;
                    Corvel::EventSystems::Publisher<Engine::Transform*, ShopEvents>::RaiseOnTriggered(focus);
                });
            }
            // One dot is always lit: with none on yet, the first page is the one in view.
            const bool anyOn = std::any_of(dots.begin(), dots.end(), [](const PagesBucket& b) { return b.Pointer && b.Pointer->isOn(); });
            // This runs after the listeners are attached, so lighting the first dot also raises
            // OnPageFocused for the first page.
            if (!anyOn && !dots.empty() && dots.front().Pointer) dots.front().Pointer->SetIsOn(true);
            return;
        }
        case ShopEvents::OnPageFocused:
            Focus(args.Sender);
            return;
    }
}

void ListOfPagesUI::Focus(Engine::Transform* page) {
    // Off first, so that turning the page's dot on is the last change and announces the page.
    for (const PagesBucket& entry : _pagesLibrary.Content())
        if (entry.Pointer && entry.Key() != page) entry.Pointer->SetIsOn(false);
    for (const PagesBucket& entry : _pagesLibrary.Content())
        if (entry.Pointer && entry.Key() == page) entry.Pointer->SetIsOn(true);
}

void ListOfPagesUI::LayOutDots() {
    const auto& dots = _pagesLibrary.Content();
    // The size becomes a float before 1 is subtracted, so an empty row cannot wrap around. With
    // the default spacing of 32, three dots give a middle of 1 and stand at -32, 0 and 32; four
    // give 1.5 and stand at -48, -16, 16 and 48.
    const float middle = (static_cast<float>(dots.size()) - 1) / 2;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i].Pointer) continue;
        if (auto* rect = dots[i].Pointer->gameObject().GetComponent<Engine::RectTransform>())
            rect->anchoredPosition.x = (static_cast<float>(i) - middle) * _dotSpacing;
    }
}

void ListOfPagesUI::OnDestroy() {
    // The listeners capture this object, so they must not outlive it on toggles that are still
    // alive.
    for (const PagesBucket& entry : _pagesLibrary.Content())
        if (entry.Pointer) entry.Pointer->onValueChanged.RemoveListeners(this);
}

// --- Page scroller -----------------------------------------------------------------------------------------

namespace {
float LeftOf(const Engine::RectTransform& rect) { return rect.ScreenMin().x; }
}  // namespace

float ScrollFocuser::ViewX() const {
    if (!ScrollRect) return 0;
    // Without a viewport the scroll area's own rectangle serves as the view.
    Engine::RectTransform* view = ScrollRect->viewport ? ScrollRect->viewport : ScrollRect->gameObject().GetComponent<Engine::RectTransform>();
    return view ? LeftOf(*view) : 0;
}

void ScrollFocuser::Prune() {
    // A Ref yields null once its page is gone, and GetFocusedPanel dereferences entries without a
    // check, so it prunes first.
    std::erase_if(_panels, [](const Engine::Ref<Engine::RectTransform>& p) { return p.Get() == nullptr; });
}

std::vector<Engine::RectTransform*> ScrollFocuser::Panels() const {
    std::vector<Engine::RectTransform*> panels;
    for (const auto& p : _panels)
        if (Engine::RectTransform* rect = p.Get()) panels.push_back(rect);
    return panels;
}

void ScrollFocuser::OnPointerDown() {
    // Stops a running snap, which would otherwise keep writing the content's position against the
    // finger.
    if (Content) scene().tweens().Kill(*Content);
}

void ScrollFocuser::OnPointerUp() { GetFocusedPanel(); }

void ScrollFocuser::GetFocusedPanel() {
    if (Content) scene().tweens().Kill(*Content);
    Prune();
    if (_panels.empty()) return;
    Engine::RectTransform* nearest = _nearestPanel.Get();
    auto at = std::find_if(_panels.begin(), _panels.end(), [&](const auto& p) { return p.Get() == nearest; });
    // With no page remembered, or the remembered one gone, the drag is measured from the first
    // page.
    if (!nearest || at == _panels.end()) {
        at = _panels.begin();
        nearest = at->Get();
    }
    // Negative when the page stands right of the view's left edge. With the view at 100 and ranges
    // of 200, a page at 350 gives -250 and picks the previous page, one at -150 gives 250 and
    // picks the next, and one at 250 gives -150 and snaps back. The first and last pages have no
    // neighbour on one side and stay.
    const float d = ViewX() - LeftOf(*nearest);
    if (d < 0 && std::abs(d) > _scrollRange.x) {
        if (at != _panels.begin()) nearest = (at - 1)->Get();
    } else if (d > 0 && std::abs(d) > _scrollRange.y) {
        if (at + 1 != _panels.end()) nearest = (at + 1)->Get();
    }
    _nearestPanel = Engine::Ref<Engine::RectTransform>(nearest);
    Packer focus;
    focus.Event = ShopEvents::OnPageFocused;
    focus.Sender = &nearest->transform();
    Corvel::EventSystems::Publisher<Engine::Transform*, ShopEvents>::RaiseOnTriggered(focus);
    MoveContentTo(LeftOf(*nearest));
}

void ScrollFocuser::MoveContentTo(float x) {
    if (!Content) return;
    const float from = Content->anchoredPosition.x;
    // Shifts the content by the gap between the view's edge and x: content at -300, view at 100
    // and a page at 400 give a target of -600.
    const float target = from + (ViewX() - x);
    // Only one tween may drive the position, so a newer request replaces the running one and
    // starts from wherever the content is now.
    scene().tweens().Kill(*Content);
    Engine::RectTransform* content = Content;
    scene().tweens().Value(*Content, from, target, _rollingDuration, [content](float v) { content->anchoredPosition.x = v; });
}

void ScrollFocuser::RequireUpdate(const Packer& args) {
    auto* page = args.Sender ? args.Sender->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    switch (args.Event) {
        case ShopEvents::OnPageDestroyed:
            std::erase_if(_panels, [page](const auto& p) { return p.Get() == page; });
            return;
        case ShopEvents::OnPageInitializated: {
            if (!page) return;
            _panels.emplace_back(page);
            // A tab being built scrolls back to its first page.
            Engine::RectTransform* first = nullptr;
            // Takes the first active child that has a RectTransform, in child order and not in
            // _panels order; inactive children are passed over.
            if (Content)
                for (Engine::Transform* child : Content->transform().children())
                    if (child->gameObject().activeSelf())
                        if ((first = child->gameObject().GetComponent<Engine::RectTransform>())) break;
            if (first) MoveContentTo(LeftOf(*first));
            return;
        }
        case ShopEvents::OnPageFocused: {
            Prune();
            const bool known = std::any_of(_panels.begin(), _panels.end(), [page](const auto& p) { return p.Get() == page; });
            // Pages that were never announced, or were already removed, are ignored and leave the
            // remembered page as it was.
            if (!page || !known) return;
            _nearestPanel = Engine::Ref<Engine::RectTransform>(page);
            MoveContentTo(LeftOf(*page));
            return;
        }
        default:
            return;
    }
}

// --- Hero rotation -----------------------------------------------------------------------------------------

void SkinRotator::RequireUpdate(const Packer& args) {
    if (args.Event == PoolEvents::OnPoolIndexCleared) {
        _skin = {};
    } else if (args.Event == PoolEvents::OnObjectRequired) {
        _type = args.RotationType;
        // A rotation type of None lets go of the previous hero as well, so Update has nothing to
        // turn.
        _skin = _type != Enum::RotationType::None ? Engine::Ref<Engine::Transform>(args.Sender) : Engine::Ref<Engine::Transform>{};
    }
}

void SkinRotator::Update() {
    Engine::Transform* skin = _skin.Get();
    if (!skin || (_type != Enum::RotationType::Horizontal && _type != Enum::RotationType::Both)) return;
    const Engine::Input& input = scene().input();
    // The press point is kept for the whole hold, so a pointer held still away from it keeps
    // turning the hero.
    if (input.PointerDown()) _horizontalSwipe.x = input.PointerPosition().x;
    if (!input.PointerHeld()) return;
    _horizontalSwipe.y = input.PointerPosition().x;
    // A press at 300 with the pointer at 200, velocity 3 and a 0.02 s frame gives 100 * 3 * 0.02 =
    // 6 degrees.
    const float degrees = (_horizontalSwipe.x - _horizontalSwipe.y) * _angularVelocity * scene().time().DeltaTime();
    skin->SetRotation(skin->rotation() * Engine::Quaternion::Euler({0, degrees, 0}));
}

// --- Sub-canvases ------------------------------------------------------------------------------------------

void ShopSelectionBucket::AddListener(Engine::Component* owner, std::function<void(Engine::Canvas*)> action) {
    _action = std::move(action);
    // The click handler captures this bucket's address, so the bucket must not move or be
    // destroyed until RemoveListener has run.
    if (Button) Button->onClick.AddListener(owner, [this] { OnButtonClicked(); });
}

void ShopSelectionBucket::RemoveListener(Engine::Component* owner) {
    if (Button) Button->onClick.RemoveListeners(owner);
}

void ShopSelectionBucket::SetCanvasEnabled(bool enabled) {
    if (ProductionCanvas) ProductionCanvas->SetEnabled(enabled);
}

void ShopSelectionBucket::OnButtonClicked() const {
    if (_action) _action(ProductionCanvas);
}

void ShopSelector::RequireUpdate(const Packer& args) {
    // The buttons are wired on OnStateCreated; OnCloseStateLoaded hides every canvas in the
    // library but leaves the wiring in place.
    if (args.Event == Enum::LevelManagerEvents::OnStateCreated) {
        for (ShopSelectionBucket& entry : _shopSelectionLibrary.Content())
            entry.AddListener(this, [this](Engine::Canvas* canvas) { SwitchShopOnClick(canvas); });
    } else if (args.Event == Enum::LevelManagerEvents::OnCloseStateLoaded) {
        for (ShopSelectionBucket& entry : _shopSelectionLibrary.Content()) entry.SetCanvasEnabled(false);
    }
}

void ShopSelector::SwitchShopOnClick(Engine::Canvas* canvas) {
    // Only enables the given canvas and does not touch the others. A bucket without a canvas
    // passes null, which is ignored.
    if (canvas) canvas->SetEnabled(true);
}

void ShopSelector::OnDestroy() {
    for (ShopSelectionBucket& entry : _shopSelectionLibrary.Content()) entry.RemoveListener(this);
}

}  // namespace Assets::Scripts::Helpers::ShopServices
