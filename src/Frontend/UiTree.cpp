/*
 * Keeps track of a scene's canvases, picks the shown roots, tells canvases the screen size and
 * walks the objects below a root. CanvasIndex holds references between calls, while the filtering
 * and sorting of roots is done afresh each time. screenSize has to be set before WalkCanvas runs,
 * because the walk takes its first clip from it and falls back to it where no RectTransform is
 * found.
 */
#include "Frontend/UiTree.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"

namespace Frontend {
namespace {

// Starts at the parent, so a canvas does not count itself. A disabled canvas above still counts,
// so a nested canvas does not turn into a root when the one above it is switched off.
bool HasCanvasAbove(const Engine::Transform& t) {
    for (const Engine::Transform* p = t.parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Engine::Canvas>()) return true;
    return false;
}

void Walk(Engine::GameObject& object, UiRect clip, Engine::Canvas& root, Engine::Vector2 screen,
          const std::function<void(const UiNode&)>& visit) {
    if (!object.activeSelf()) return;
    // The root is exempt here: RootsInDrawOrder has already tested it with IsShown.
    if (auto* canvas = object.GetComponent<Engine::Canvas>(); canvas && canvas != &root && !canvas->enabled()) return;
    const UiRect rect = RectOf(object, screen);
    visit(UiNode{&object, rect, clip, &root});
    // The scroll area itself keeps the clip from above; its children get the narrower one. Nested
    // areas narrow it further: x 0..100 inside 50..200 leaves 50..100.
    UiRect childClip = clip;
    if (auto* scroll = object.GetComponent<Engine::ScrollArea>(); scroll && scroll->enabled()) {
        const Engine::RectTransform* view = scroll->viewport ? scroll->viewport : object.GetComponent<Engine::RectTransform>();
        if (view) childClip = childClip.Intersect(UiRect{view->ScreenMin(), view->ScreenMax()});
    }
    for (Engine::Transform* child : object.transform().children()) Walk(child->gameObject(), childClip, root, screen, visit);
}

}  // namespace

UiRect UiRect::Intersect(const UiRect& o) const {
    // Rectangles that do not meet give a min above max, which Empty reports: x 0..10 with 20..30
    // becomes 20..10.
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
}

const std::vector<Engine::Ref<Engine::Canvas>>& CanvasIndex::All(const Engine::Scene& scene) {
    bool fresh = valid_ && scene_ == &scene && version_ == scene.StructureVersion();
    // One dead reference is enough to rebuild the list, even when scene and version still match.
    for (std::size_t i = 0; fresh && i < canvases_.size(); ++i) fresh = canvases_[i].Get() != nullptr;
    if (!fresh) {
        canvases_.clear();
        for (Engine::Canvas* c : scene.FindAll<Engine::Canvas>(true)) canvases_.emplace_back(c);
        scene_ = &scene;
        version_ = scene.StructureVersion();
        valid_ = true;
    }
    return canvases_;
}

std::vector<Engine::Canvas*> CanvasIndex::RootsInDrawOrder(const Engine::Scene& scene) {
    std::vector<Engine::Canvas*> roots;
    for (const auto& ref : All(scene))
        if (Engine::Canvas* c = ref.Get(); c && !HasCanvasAbove(c->transform()) && c->IsShown()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Engine::Canvas* a, const Engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<Engine::Canvas*> RootCanvasesInDrawOrder(const Engine::Scene& scene) { return CanvasIndex().RootsInDrawOrder(scene); }

void SetScreenSize(const Engine::Scene& scene, CanvasIndex& index, Engine::Vector2 logicalSize) {
    for (const auto& ref : index.All(scene))
        if (Engine::Canvas* c = ref.Get()) c->screenSize = logicalSize;
}

void SetScreenSize(const Engine::Scene& scene, Engine::Vector2 logicalSize) {
    // This index lives for one call, so the scene is searched each time; the other overload can
    // reuse a lasting one.
    CanvasIndex index;
    SetScreenSize(scene, index, logicalSize);
}

UiRect RectOf(const Engine::GameObject& object, Engine::Vector2 screen) {
    for (const Engine::Transform* t = &object.transform(); t; t = t->parent())
        if (auto* rect = t->gameObject().GetComponent<Engine::RectTransform>()) return {rect->ScreenMin(), rect->ScreenMax()};
    return {{0, 0}, screen};
}

void WalkCanvas(Engine::Canvas& root, const std::function<void(const UiNode&)>& visit) {
    const UiRect screen{{0, 0}, root.screenSize};
    Walk(root.gameObject(), screen, root, root.screenSize, visit);
}

}  // namespace Frontend
