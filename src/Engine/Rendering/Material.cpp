/*
 * Keeps colours and numbers in two maps searched by string_view, so only the first write of a
 * property builds a string key. Getters turn a missing entry into a default. MaterialStore creates
 * materials by name, searching its list linearly first.
 */
#include "Engine/Rendering/Material.h"

namespace Engine {

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::Clear();
}

void Material::SetColor(std::string_view property, Color value) {
    const auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(property), value);
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

// A stored Color::Clear() is returned as it is; only a missing property becomes white.
Color Material::color() const { return HasColor(kMainColor) ? GetColor(kMainColor) : Color::White(); }

Material& MaterialStore::Create(std::string_view name, std::string_view shader) {
    // For a name already in use, shader is ignored and the existing material stays unchanged.
    if (Material* existing = Find(name)) return *existing;
    // Each material is its own heap object, so references handed out earlier survive growth of the
    // vector.
    materials_.push_back(std::make_unique<Material>(std::string(name), std::string(shader)));
    return *materials_.back();
}

Material* MaterialStore::Find(std::string_view name) const {
    for (const auto& m : materials_)
        if (m->name == name) return m.get();
    return nullptr;
}

}  // namespace Engine
