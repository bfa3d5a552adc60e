#pragma once
// The things the window draws in the world: sprites, primitive meshes and lines. Plain data; the window
// reads every live renderer once per frame. "Enabled" is the component's own flag (SetEnabled): a renderer
// is drawn while it is live (enabled and its object active), and its object's transform places it.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"  // Sprite

namespace Engine {

class Material;

// Draw order among renderers: lower sortingLayer first, then lower sortingOrder, then farther from the
// camera first (the window's back-to-front pass).
class Renderer : public Component {
public:
    // Authored
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Drawn this frame: enabled and its object active.
    [[nodiscard]] bool IsVisible() const { return IsLive(); }
};

// A camera-facing picture. The sprite's name is a picture id the window maps to an emoji or an image file.
class SpriteRenderer final : public Renderer {
public:
    // Authored
    Sprite sprite;                  // empty: nothing is drawn
    Color color = Color::White();   // tint, multiplied into the picture
    bool flipX = false;             // mirrored left to right
    bool flipY = false;             // mirrored top to bottom
    Vector2 size{1, 1};             // world units before the transform's scale
    Vector2 pivot{0.5f, 0.5f};      // the point of the picture at the transform's position (0,0 bottom left)
};

enum class PrimitiveShape { Box, Plane, Capsule, Sphere, Cylinder };

// A primitive shape of unit size (box 1x1x1, plane 10x10 on XZ, capsule and cylinder 1 wide and 2 high,
// sphere 1 across), shaped by its transform's scale, coloured by its material.
class MeshRenderer final : public Renderer {
public:
    // Authored
    PrimitiveShape shape = PrimitiveShape::Box;
    // Shared, not owned (a MaterialStore owns it). May be replaced at any time; nullptr: the tint alone.
    Material* material = nullptr;
    Color color = Color::White();   // tint of this renderer alone, multiplied into the material's colour

    // What the window fills the shape with: the material's main colour (white without one) times the tint.
    [[nodiscard]] Color DrawColor() const;
};

// A polyline through world points (or points in the object's space with useWorldSpace false).
class LineRenderer final : public Renderer {
public:
    // Authored
    std::vector<Vector3> positions;
    float width = 0.1f;             // world units
    Color color = Color::White();
    bool useWorldSpace = true;

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
    // Sets one point; an index out of range is ignored.
    void SetPosition(int index, Vector3 position);
    // The point in world space (its stored value under useWorldSpace); the origin when out of range.
    [[nodiscard]] Vector3 WorldPosition(int index) const;
};

}  // namespace Engine
