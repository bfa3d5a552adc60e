#pragma once
// Re-skins the scene for a game mode or a colour scheme: sky, fog objects and the materials of the tracks
// and obstacles. The tables and the two property copies live here; the game's decorators decide when and
// with which entry. Scene materials are changed in place, so every renderer sharing one changes with it.

#include <string_view>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace Corvel::Services {

// A scene material and the position, in a decoration's Materials, of the material it takes its look from.
class MaterialBucket : public LibS::ParametersBucket<int> {
public:
    // Authored
    Engine::Material* Material = nullptr;
};

class MaterialLibrary : public LibS::LinkedLibrary<int, MaterialBucket> {};

template <class TKey>
class DecoratorBucket : public LibS::ParametersBucket<TKey> {
public:
    // Authored
    Engine::Material* SkyboxMaterial = nullptr;
    Engine::Material* FogMaterial = nullptr;
    float FogHeight = 0;
    std::vector<Engine::Material*> Materials;
};

template <class TKey, class TBucket>
class DecoratorLibrary : public LibS::Library<TKey, TBucket> {};

// The shading properties a decoration copies.
void ApplySimpleLitMaterials(Engine::Material* mat1, const Engine::Material* mat2);
void ApplyToonMaterials(Engine::Material* mat1, const Engine::Material* mat2);
// Sky and fog of a decoration: the scene's sky material, then every fog object's renderer and height.
void ApplySkyAndFog(Engine::Scene& scene, const std::vector<Engine::Transform*>& fog, Engine::Material* sky,
                    Engine::Material* fogMaterial, float fogHeight);

template <class TEvent, class TEnum, class TBucket, class TLibrary>
class Decorator : public DI::InterfaceDependencyInjection<TEvent>, public Interfaces::IServable<TEnum, TBucket, TLibrary> {
public:
    // Authored
    TLibrary* _serviceLibrary = nullptr;
    std::vector<Engine::Transform*> _fog;
    MaterialLibrary _playerTrackMaterials;
    MaterialLibrary _enemyTrackMaterials;
    MaterialLibrary _obstacleMaterials;

    [[nodiscard]] TLibrary* ServiceLibrary() const override { return _serviceLibrary; }
    void SetServiceLibrary(TLibrary* library) override { _serviceLibrary = library; }

protected:
    void ApplySkyAndFog(const TBucket& entry) {
        Services::ApplySkyAndFog(this->scene(), _fog, entry.SkyboxMaterial, entry.FogMaterial, entry.FogHeight);
    }
    // Each pair takes the properties of the entry's material at the pair's key; a key out of range (or an
    // empty material) is skipped.
    static void ApplyPairs(const MaterialLibrary& pairs, const TBucket& entry, bool toon) {
        for (const MaterialBucket& pair : pairs.Content()) {
            const int key = pair.Key();
            if (key < 0 || static_cast<std::size_t>(key) >= entry.Materials.size()) continue;
            if (toon)
                ApplyToonMaterials(pair.Material, entry.Materials[static_cast<std::size_t>(key)]);
            else
                ApplySimpleLitMaterials(pair.Material, entry.Materials[static_cast<std::size_t>(key)]);
        }
    }
};

}  // namespace Corvel::Services
