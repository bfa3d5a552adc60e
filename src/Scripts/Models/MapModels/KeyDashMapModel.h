#pragma once
// The lane of a KeyDash runner: drops one cube per step, each one _cubesXInstanceOffset further along x from
// the lane's origin, and lets it settle.

#include <vector>

#include "Engine/Prefab.h"
#include "Scripts/Models/MapModels/MapModel.h"

namespace Engine {
class Transform;
}

namespace Assets::Scripts::Models {

class KeyDashMapModel : public MapModel {
public:
    // Authored
    Engine::Prefab<Engine::Transform> _instanceCubePrefab;  // the cube dropped per step
    Engine::Transform* _initialSpawnTransform = nullptr;     // the lane's origin
    float _cubesXInstanceOffset = 1;
    float _initialYOfset = 1;        // height above the origin at which a cube is created
    float _initialFinalYOffset = 0;  // height (from the origin) to which it settles
    float _riseTime = 0.3f;          // seconds

    // Removes every cube, shows or hides the lane, and when showing restarts the cube count.
    void EnableMap(bool isEnable) override;
    void InstantiateCubeModel();

    [[nodiscard]] const std::vector<Engine::GameObject*>& Cubes() const { return _instatiatedCubeModels; }
    [[nodiscard]] int OffsetCount() const { return _offsetCount; }

private:
    std::vector<Engine::GameObject*> _instatiatedCubeModels;
    int _offsetCount = 0;
};

}  // namespace Assets::Scripts::Models
