#pragma once
// The world as the main camera sees it, turned into flat pieces the window can fill: polygons (faces of
// boxes, planes, prisms; discs for spheres; line strips) and camera-facing sprites, each with its depth,
// sorted back to front (sorting layer, then sorting order, then farther first).
//
// Faces are flat-shaded by the environment's sun (or a light from above) and ambient colour, faces turned
// away from the camera and pieces behind the near plane are left out, and the environment's distance fog
// blends colours towards the fog colour. Pure maths over the engine's models: no SDL here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Engine/UI/Color.h"
#include "Frontend/Viewport.h"

namespace Engine {
class Camera;
class Environment;
class Label;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
}  // namespace Engine

namespace Frontend {

struct WorldVertex {
    Engine::Vector2 pixel;  // device pixels, origin top left
    Engine::Color color;
};

struct WorldPiece {
    int sortingLayer = 0, sortingOrder = 0;
    float depth = 0;                    // distance from the camera
    std::vector<WorldVertex> polygon;   // a convex polygon (fan from the first vertex); empty for sprites
    // Sprites: the picture, its centre and size in device pixels, its tint.
    std::string sprite;
    Engine::Vector2 centre, size;
    Engine::Color tint;
    bool flipX = false;
    float angle = 0;  // degrees, clockwise on the screen
};

// How an animator's state moves a sprite: the heroes are flat pictures, so their moves are offsets, a turn and a
// squash of the picture. `time` is the state's time, `duration` one play of it; `moveBlend` 0..1 how fast a
// runner runs. Lift and lunge in units of the sprite's height.
struct SpriteMotion {
    float lift = 0;     // up
    float lunge = 0;    // towards where the sprite faces (right, or left when mirrored)
    float angle = 0;    // degrees, clockwise
    float stretch = 1;  // height factor; the width takes the inverse share so the picture keeps its mass
};
[[nodiscard]] SpriteMotion MotionOf(std::string_view motion, float time, float duration, bool loop, float moveBlend);

struct WorldSky {
    bool gradient = false;  // false: fill with `top` alone
    Engine::Color top, horizon;
};

struct WorldFrame {
    bool hasCamera = false;
    WorldSky sky;
    std::vector<WorldPiece> pieces;  // back to front
};

// The scene's cameras, environment and renderers, looked up again only when the scene's components changed,
// so that a frame does not search the whole scene five times.
class WorldIndex {
public:
    void Refresh(const Engine::Scene& scene);
    [[nodiscard]] Engine::Camera* MainCamera() const;  // as Camera::Main finds it
    [[nodiscard]] const Engine::Environment* Environment() const;
    std::vector<Engine::Camera*> cameras;
    std::vector<Engine::Environment*> environments;
    std::vector<Engine::MeshRenderer*> meshes;
    std::vector<Engine::SpriteRenderer*> sprites;
    std::vector<Engine::LineRenderer*> lines;
    std::vector<Engine::ParticleSystem*> particles;
    std::vector<Engine::Label*> labels;

private:
    const Engine::Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
};

// Reads the scene's main camera, environment and renderers. Sets the camera's screen size to the logical
// size of the viewport. Without a main camera the frame has no camera and no pieces.
[[nodiscard]] WorldFrame BuildWorldFrame(const Engine::Scene& scene, const Viewport& viewport);
[[nodiscard]] WorldFrame BuildWorldFrame(const Engine::Scene& scene, const Viewport& viewport, WorldIndex& index);

// A colour `distance` away from the camera through the fog (unchanged when the fog is off).
struct FogSettingsView {
    bool enabled = false;
    Engine::Color color;
    float start = 0, end = 0;
};
[[nodiscard]] Engine::Color ApplyFog(Engine::Color c, float distance, const FogSettingsView& fog);

}  // namespace Frontend
