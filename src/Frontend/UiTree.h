#pragma once
// How the front end walks the scene's UI: the canvases that cover the screen in drawing order, and every
// drawn object below them in drawing order (parents before children, siblings in order), skipping inactive
// objects and the subtrees of disabled nested canvases. Shared by drawing and by the pointer's hit test, so
// that what a player clicks is what they see on top.

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Engine {
class Canvas;
class GameObject;
class Scene;
class RectTransform;
}  // namespace Engine

namespace Frontend {

struct UiRect {
    Engine::Vector2 min, max;  // logical, origin bottom left
    [[nodiscard]] bool Contains(Engine::Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    [[nodiscard]] UiRect Intersect(const UiRect& o) const;
    [[nodiscard]] bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

// The scene's canvases, looked up again only when a component joined or left the scene (or a
// canvas that is gone), so that the per-frame walks do not search the whole scene.
class CanvasIndex {
public:
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Canvas>>& All(const Engine::Scene& scene);
    // Shown canvases with no canvas above them, lowest sortingOrder first (creation order among equals).
    [[nodiscard]] std::vector<Engine::Canvas*> RootsInDrawOrder(const Engine::Scene& scene);

private:
    std::vector<Engine::Ref<Engine::Canvas>> canvases_;
    const Engine::Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
    bool valid_ = false;
};

[[nodiscard]] std::vector<Engine::Canvas*> RootCanvasesInDrawOrder(const Engine::Scene& scene);

// Sets every canvas's screenSize to the logical size of the window.
void SetScreenSize(const Engine::Scene& scene, Engine::Vector2 logicalSize);
void SetScreenSize(const Engine::Scene& scene, CanvasIndex& index, Engine::Vector2 logicalSize);

// The rectangle an object is drawn in: its RectTransform's, else its nearest ancestor's, else the screen.
[[nodiscard]] UiRect RectOf(const Engine::GameObject& object, Engine::Vector2 screenSize);

struct UiNode {
    Engine::GameObject* object;
    UiRect rect;
    UiRect clip;  // scroll areas above clip their content
    Engine::Canvas* canvas;  // the root canvas
};

// Calls visit for every drawn object under the root canvas, in drawing order.
void WalkCanvas(Engine::Canvas& root, const std::function<void(const UiNode&)>& visit);

}  // namespace Frontend
