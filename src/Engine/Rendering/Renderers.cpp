/*
 * Computes the colour a mesh is filled with and gives bounds-checked access to a line's points.
 */
#include "Engine/Rendering/Renderers.h"

#include "Engine/Rendering/Material.h"
#include "Engine/GameObject.h"

namespace Engine {

Color MeshRenderer::DrawColor() const {
    const Color base = material ? material->color() : Color::White();
    // White is the neutral factor, so without a material the tint passes through unchanged.
    return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    const Vector3 p = positions[static_cast<std::size_t>(index)];
    // Local points go through the transform on each call, so the line follows its object.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace Engine
