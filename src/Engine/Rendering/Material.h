#pragma once
// A material: how a surface looks, as named colour and number properties that the window's shading reads.
// Materials are shared: every renderer that refers to one sees a change made to it, which is how a scene is
// re-coloured in place. They are assets owned by a MaterialStore; renderers and game code hold plain
// pointers to them.
//
// Property names are the shading's own ("_BaseColor", "_ColorDim", ...). Reading a property that was never
// written is no error: a colour reads as Color::Clear() (0, 0, 0, 0) and a number as 0, and Has* tells the
// two apart.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Object.h"
#include "Engine/UI/Color.h"

namespace Engine {

class Material final : public Asset {
public:
    // The colour property that is the material's main colour.
    static constexpr std::string_view kMainColor = "_BaseColor";

    // Authored
    std::string shader;  // which shading the window uses ("Lit", "Toon", "SkyGradient", ...); free text

    Material() = default;
    explicit Material(std::string name_, std::string shader_ = {}) : shader(std::move(shader_)) { name = std::move(name_); }

    [[nodiscard]] bool HasColor(std::string_view property) const;
    [[nodiscard]] Color GetColor(std::string_view property) const;   // Color::Clear() when missing
    void SetColor(std::string_view property, Color value);          // adds the property when missing
    [[nodiscard]] bool HasFloat(std::string_view property) const;
    [[nodiscard]] float GetFloat(std::string_view property) const;   // 0 when missing
    void SetFloat(std::string_view property, float value);

    // The main colour (kMainColor); white when it was never set, so an uncoloured material draws plainly.
    [[nodiscard]] Color color() const;
    void SetColor(Color value) { SetColor(kMainColor, value); }

    [[nodiscard]] const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

// Owns a game's materials. Made by the application before the scene and kept until after it, like every
// asset: materials are never removed one by one, so a pointer to one stays valid as long as the store.
class MaterialStore {
public:
    // A new material, or the existing one of that name (names are unique in a store).
    Material& Create(std::string_view name, std::string_view shader = {});
    // The material of that name, or nullptr.
    [[nodiscard]] Material* Find(std::string_view name) const;
    [[nodiscard]] std::size_t size() const { return materials_.size(); }

private:
    std::vector<std::unique_ptr<Material>> materials_;  // creation order
};

}  // namespace Engine
