#pragma once
// Lights and the scene's environment (sky, sun, distance fog). Plain data for the window.
//
// A scene has at most one Environment component; Environment::Of finds it through the scene (there is no
// global). Without one the window draws no sky, no fog and lights the scene from above.

#include <string_view>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/UI/Color.h"

namespace Engine {

class Material;

enum class LightType { Directional, Point };

// A light. A directional light shines along its transform's forward; turning the transform turns the light.
class Light final : public Component {
public:
    // Authored
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;   // point lights: world units
};

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float startDistance = 0;    // world units from the camera where fog begins
    float endDistance = 300;    // world units from the camera where fog is full
};

class Environment final : public Component {
public:
    // Colour properties of a sky gradient material: the colour straight up and at the horizon.
    static constexpr std::string_view kSkyTopColor = "_SkyTopColor";
    static constexpr std::string_view kSkyHorizonColor = "_SkyHorizonColor";

    // Authored
    Material* skybox = nullptr;  // not owned (a MaterialStore owns it); nullptr: the camera's background
    Ref<Light> sun;              // the main directional light; reads as missing once it is destroyed
    FogSettings fog;
    Color ambientColor{0.4f, 0.4f, 0.45f, 1};

    // The scene's environment (the first one, active or not), or nullptr.
    [[nodiscard]] static Environment* Of(const Scene& scene);
};

}  // namespace Engine
