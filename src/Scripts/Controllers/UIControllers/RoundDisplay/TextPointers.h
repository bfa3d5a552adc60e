#pragma once
// Markers on the text being typed. PointerMover climbs a text laid out upward (an obstacle wall) letter by
// letter and turns into a cross for a moment after a mistake; MistakeCrossMover puts a cross on the
// mistyped letter of a text laid out along x.

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/Math.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/CursorOrientation.h"
#include "Scripts/Enum/InputEvent.h"
#include "Scripts/Models/InterchangeablePair.h"

namespace Assets::Scripts::Controllers {

// A marker's offset from its letter for the way the text runs: an authored entry that no marker reads.
class CursorBucket : public Corvel::LibS::ParametersBucket<Enum::CursorOrientation> {
public:
    // Authored
    Engine::Vector3 Offset;
};

class PointerMover : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    // Authored
    Engine::Transform* _pointerTransform = nullptr;
    float _letterSize = 1;                         // height of one letter
    Engine::Vector3 _offset;
    Engine::Transform* _startPointTransform = nullptr;  // not read
    Models::InterchangeablePair _crossPointerPair;      // First: the pointer, Second: the mistake cross
    float _mistakeDelay = 0.5f;

    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine MovePointerTo(Engine::Vector3 position, float delay);
};

class MistakeCrossMover : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    // Authored
    float _delay = 0.5f;
    Engine::Transform* _crossTransform = nullptr;
    Engine::Transform* _startPoint = nullptr;  // where the text begins
    float _letterSize = 1;                     // width of one letter
    Engine::Vector3 _offset{2, 0, -1};

    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine CrossMovement(int progress);
    void HideCross();

    Engine::RoutineHandle _crossMovementRoutine;
};

}  // namespace Assets::Scripts::Controllers
