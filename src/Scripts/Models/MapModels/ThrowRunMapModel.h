#pragma once
// The scrolling ground of the type-and-throw mode: each step moves the map object along its own axes, so
// the runners seem to run while they stand still.

#include "Engine/Math.h"
#include "Scripts/Models/MapModels/MapModel.h"

namespace Assets::Scripts::Models {

class ThrowRunMapModel : public MapModel {
public:
    // Authored
    float _speed = 1;            // units per second
    Engine::Vector3 _direction;  // in the map's own axes

    // Shows or hides the map and puts it back where it stood when the scene started.
    void EnableMap(bool isEnable) override;
    // One frame of scrolling: _direction x _speed x frame time.
    void DoMove();

    void Start() override;

private:
    Engine::Vector3 _startMapPosition;
    float _tempSpeed = 0;  // no operation reads it
};

}  // namespace Assets::Scripts::Models
