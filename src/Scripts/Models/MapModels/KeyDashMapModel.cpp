/*
 * Extends a lane one cube at a time. InstantiateCubeModel uses a running count to decide how far
 * along x the next cube goes and records the cube in a list. EnableMap uses that list to clear the
 * lane, and restarts the count only when showing.
 */
#include "Scripts/Models/MapModels/KeyDashMapModel.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Models {

void KeyDashMapModel::EnableMap(bool isEnable) {
    for (Engine::GameObject* cube : _instatiatedCubeModels)
        if (cube && !cube->IsDestroyed()) scene().Destroy(*cube);
    _instatiatedCubeModels.clear();
    if (_map) _map->SetActive(isEnable);
    if (isEnable) _offsetCount = 0;
}

void KeyDashMapModel::InstantiateCubeModel() {
    // Counting first puts the first cube one full offset past the origin: with an origin x of 2
    // and an offset of 1, the first three cubes stand at x 3, 4 and 5.
    ++_offsetCount;
    const Engine::Vector3 origin = _initialSpawnTransform ? _initialSpawnTransform->position() : transform().position();
    const Engine::Vector3 at{origin.x + _cubesXInstanceOffset * static_cast<float>(_offsetCount),
                             origin.y + _initialYOfset, origin.z};
    Engine::Transform* parent = _map ? &_map->transform() : nullptr;
    Engine::Transform& cube = _instanceCubePrefab.Instantiate(scene(), parent, at);
    _instatiatedCubeModels.push_back(&cube.gameObject());
    // It settles to its height while its scale shakes out.
    auto& tweens = scene().tweens();
    tweens.NewSequence()
        .Then(tweens.MoveAxisTo(cube, Engine::Axis::Y, origin.y + _initialFinalYOffset, _riseTime))
        .With(tweens.ShakeScale(cube, 1.0f, Engine::Vector3{1, 0, 1}, Engine::ShakeShape{10, 90, true}));
}

}  // namespace Assets::Scripts::Models
