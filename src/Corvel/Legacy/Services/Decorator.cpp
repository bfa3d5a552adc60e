/*
 * Copies a decoration's look onto objects already in the scene. Two functions transfer shading
 * values from a source material to a scene material, which keeps its identity; the toon one is
 * driven by a property table. The third replaces the sky and fog materials by pointer and sets the
 * fog height. None keeps state between calls.
 */
#include "Corvel/Legacy/Services/Decorator.h"

#include <array>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Corvel::Services {

namespace {
enum class Kind { Color, Number };
// One table row; a new property also needs the array's size raised, since surplus rows don't
// compile.
struct Property {
    std::string_view name;
    Kind kind;
};
// The track's toon shading, in the order the properties are copied.
constexpr std::array<Property, 21> kToonProperties{{
    {"_BaseColor", Kind::Color},          {"_ColorDim", Kind::Color},
    {"_SelfShadingSize", Kind::Number},   {"_ShadowEdgeSize", Kind::Number},
    {"_Flatness", Kind::Number},          {"_ColorDimExtra", Kind::Color},
    {"_SelfShadingSizeExtra", Kind::Number}, {"_ShadowEdgeSizeExtra", Kind::Number},
    {"_FlatnessExtra", Kind::Number},     {"_FlatSpecularColor", Kind::Color},
    {"_FlatSpecularSize", Kind::Number},  {"_FlatSpecularEdgeSmoothness", Kind::Number},
    {"_FlatRimColor", Kind::Color},       {"_FlatRimSize", Kind::Number},
    {"_FlatRimLightAlign", Kind::Number}, {"_FlatRimEdgeSmoothness", Kind::Number},
    {"_ColorGradient", Kind::Color},      {"_GradientCenterX", Kind::Number},
    {"_GradientCenterY", Kind::Number},   {"_GradientSize", Kind::Number},
    {"_GradientAngle", Kind::Number},
}};
}  // namespace

// Only the main colour is taken; mat1 keeps its other properties. A null on either side leaves
// mat1 unchanged.
void ApplySimpleLitMaterials(Engine::Material* mat1, const Engine::Material* mat2) {
    if (!mat1 || !mat2) return;
    mat1->SetColor(Engine::Material::kMainColor, mat2->GetColor(Engine::Material::kMainColor));
}

void ApplyToonMaterials(Engine::Material* mat1, const Engine::Material* mat2) {
    if (!mat1 || !mat2) return;
    for (const Property& p : kToonProperties) {
        // The kind selects the matching getter and setter pair, so a wrong kind in the table would
        // copy through the wrong accessors.
        if (p.kind == Kind::Color)
            mat1->SetColor(p.name, mat2->GetColor(p.name));
        else
            mat1->SetFloat(p.name, mat2->GetFloat(p.name));
    }
}

void ApplySkyAndFog(Engine::Scene& scene, const std::vector<Engine::Transform*>& fog, Engine::Material* sky,
                    Engine::Material* fogMaterial, float fogHeight) {
    // Without an environment only the sky is skipped; the fog is still updated.
    if (Engine::Environment* environment = Engine::Environment::Of(scene)) environment->skybox = sky;
    for (Engine::Transform* object : fog) {
        if (!object) continue;
        // An object without a mesh renderer still gets the new height.
        if (auto* renderer = object->gameObject().GetComponent<Engine::MeshRenderer>()) renderer->material = fogMaterial;
        Engine::Vector3 p = object->position();
        // Only y is replaced: with fogHeight 2, (5, 0, 9) becomes (5, 2, 9), so repeated calls
        // don't accumulate.
        p.y = fogHeight;
        object->SetPosition(p);
    }
}

}  // namespace Corvel::Services
