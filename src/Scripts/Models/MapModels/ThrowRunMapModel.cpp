/*
 * Scrolls the map object frame by frame and brings it back to the position recorded in Start, so
 * Start has to run before EnableMap.
 */
#include "Scripts/Models/MapModels/ThrowRunMapModel.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Assets::Scripts::Models {

void ThrowRunMapModel::Start() {
    if (_map) _startMapPosition = _map->transform().position();
    (void)_tempSpeed;
}

void ThrowRunMapModel::EnableMap(bool isEnable) {
    if (!_map) return;
    _map->SetActive(isEnable);
    _map->transform().SetPosition(_startMapPosition);
}

void ThrowRunMapModel::DoMove() {
    if (!_map) return;
    Engine::Transform& t = _map->transform();
    // The length of _direction scales the step too: a unit direction at speed 2 over a 0.02 s
    // frame gives 0.04 units.
    t.Translate(t.rotation() * (_direction * (_speed * scene().time().DeltaTime())));
}

}  // namespace Assets::Scripts::Models
