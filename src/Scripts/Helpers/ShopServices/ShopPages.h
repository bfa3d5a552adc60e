#pragma once
// The hero shop's page row made usable:
//  - ListOfPagesUI keeps a row of page dots in step with the pages; tapping a dot brings its page into view.
//  - ScrollFocuser snaps the scrolling row to a page when a drag ends: one page at most, and only when the
//    page in view was dragged further than _scrollRange (x to the right for the previous page, y to the left
//    for the next one, in UI pixels).
//  - SkinRotator turns the previewed hero about its vertical axis while the pointer is held: the farther from
//    the press point, the faster (degrees per second = press x - pointer x, times _angularVelocity).
//  - ShopSelector switches the shop's sub-canvases with buttons.

#include <functional>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/RotationType.h"
#include "Scripts/Enum/ShopEvents.h"

namespace Engine {
class Button;
class Canvas;
class ScrollArea;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace Assets::Scripts::Helpers::ShopServices {

// A page's dot.
class PagesBucket : public Corvel::LibS::ParametersBucket<Engine::Transform*> {
public:
    Engine::Toggle* Pointer = nullptr;
};
class PagesLibrary : public Corvel::LibS::LinkedLibrary<Engine::Transform*, PagesBucket> {};

class ListOfPagesUI : public Corvel::DI::InterfaceDependencyInjection<Enum::ShopEvents, Engine::Transform*>,
                      public Corvel::EventSystems::Publisher<Engine::Transform*, Enum::ShopEvents> {
public:
    using Listener = Corvel::DI::InterfaceDependencyInjection<Enum::ShopEvents, Engine::Transform*>;
    using Packer = Listener::Packer;

    // Authored
    Engine::Transform* _container = nullptr;  // parent of the dots
    Engine::Prefab<Engine::Toggle> _pointerPrefab;
    Engine::ToggleGroup* _toggleGroup = nullptr;
    float _dotSpacing = 32;  // the dots stand in a centred row, this far apart

    void RequireUpdate(const Packer& args) override;
    [[nodiscard]] const PagesLibrary& Dots() const { return _pagesLibrary; }
    void OnDestroy() override;

private:
    void LayOutDots();
    void Focus(Engine::Transform* page);

    PagesLibrary _pagesLibrary;
};

class ScrollFocuser : public Corvel::DI::InterfaceDependencyInjection<Enum::ShopEvents, Engine::Transform*>,
                      public Corvel::EventSystems::Publisher<Engine::Transform*, Enum::ShopEvents> {
public:
    using Listener = Corvel::DI::InterfaceDependencyInjection<Enum::ShopEvents, Engine::Transform*>;
    using Packer = Listener::Packer;

    // Authored
    Engine::ScrollArea* ScrollRect = nullptr;
    Engine::RectTransform* Content = nullptr;  // parent of the pages
    float _rollingDuration = 0.5f;
    Engine::Vector2 _scrollRange{200, 200};

    void RequireUpdate(const Packer& args) override;
    // Bound to the scroll view's press and release.
    void OnPointerDown();
    void OnPointerUp();
    // Picks the page to show after a drag and scrolls to it.
    void GetFocusedPanel();
    // Scrolls the content so that what stands at screen x comes to the view's left edge.
    void MoveContentTo(float x);

    [[nodiscard]] Engine::RectTransform* NearestPanel() const { return _nearestPanel.Get(); }
    [[nodiscard]] std::vector<Engine::RectTransform*> Panels() const;

private:
    [[nodiscard]] float ViewX() const;
    void Prune();

    Engine::Ref<Engine::RectTransform> _nearestPanel;
    std::vector<Engine::Ref<Engine::RectTransform>> _panels;  // the pages, in creation order
};

class SkinRotator : public Corvel::DI::InterfaceDependencyInjection<Corvel::Services::PoolEvents, Engine::Transform*> {
public:
    using Packer = Corvel::DI::InterfaceDependencyInjection<Corvel::Services::PoolEvents, Engine::Transform*>::Packer;

    // Authored
    float _angularVelocity = 3;

    void RequireUpdate(const Packer& args) override;
    void Update() override;
    [[nodiscard]] Engine::Transform* Skin() const { return _skin.Get(); }

private:
    Engine::Ref<Engine::Transform> _skin;
    Engine::Vector2 _horizontalSwipe;  // x: pointer x at the press, y: pointer x now
    Enum::RotationType _type = Enum::RotationType::None;
};

// A button that shows one of the shop's canvases.
class ShopSelectionBucket : public Corvel::LibS::ParametersBucket<int> {
public:
    // Authored
    Engine::Button* Button = nullptr;
    Engine::Canvas* ProductionCanvas = nullptr;

    void AddListener(Engine::Component* owner, std::function<void(Engine::Canvas*)> action);
    void RemoveListener(Engine::Component* owner);
    void SetCanvasEnabled(bool enabled);
    void OnButtonClicked() const;

private:
    std::function<void(Engine::Canvas*)> _action;
};
class ShopSelectionLibrary : public Corvel::LibS::LinkedLibrary<int, ShopSelectionBucket> {};

class ShopSelector : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents> {
public:
    // Authored
    ShopSelectionLibrary _shopSelectionLibrary;

    void RequireUpdate(const Packer& args) override;
    void SwitchShopOnClick(Engine::Canvas* canvas);
    void OnDestroy() override;
};

}  // namespace Assets::Scripts::Helpers::ShopServices
