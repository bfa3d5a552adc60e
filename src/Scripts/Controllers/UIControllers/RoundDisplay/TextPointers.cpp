/*
 * Places two markers from the typing progress carried by input events. Both wait in a routine
 * after a mistake, but they treat earlier routines differently: PointerMover starts a new move for
 * each event it follows and keeps no handle, while MistakeCrossMover keeps one in
 * _crossMovementRoutine and stops it before starting another or hiding.
 */
#include "Scripts/Controllers/UIControllers/RoundDisplay/TextPointers.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Assets::Scripts::Controllers {

using Enum::InputEvent;

void PointerMover::RequireUpdate(const Packer& args) {
    // Progress counts letters upward: an obstacle at y 2, letter size 1, progress 3 and no offset
    // give y 5.
    const Engine::Vector3 target =
        args.Sender.ObstaclePosition + Engine::Vector3{0, _letterSize * static_cast<float>(args.Sender.Progress), 0} + _offset;
    switch (args.Event) {
        case InputEvent::OnInputAccepted:
        case InputEvent::OnSequenceCompleted:
        case InputEvent::OnInputAllowed:
            _crossPointerPair.Switch(true);
            StartRoutine(MovePointerTo(target, 0));
            break;
        case InputEvent::OnInputRejected:
            _crossPointerPair.Switch(false);
            StartRoutine(MovePointerTo(target, _mistakeDelay));
            break;
        case InputEvent::OnInputSystemClosed:
            if (_pointerTransform) {
                _pointerTransform->gameObject().SetActive(false);
                _pointerTransform->SetPosition({0, -30, 0});
            }
            break;
        default:
            break;
    }
}

// Earlier moves are left running: a pending one may turn the cross back into the pointer later.
Engine::Routine PointerMover::MovePointerTo(Engine::Vector3 position, float delay) {
    if (_pointerTransform) {
        _pointerTransform->gameObject().SetActive(true);
        _pointerTransform->SetPosition(position);
    }
    co_await Engine::Seconds(delay);
    _crossPointerPair.Switch(true);
}

void MistakeCrossMover::HideCross() {
    if (_crossMovementRoutine) StopRoutine(_crossMovementRoutine);
    _crossMovementRoutine = {};
    if (_crossTransform) {
        _crossTransform->SetPosition({0, -10, 0});
        _crossTransform->gameObject().SetActive(false);
    }
}

void MistakeCrossMover::RequireUpdate(const Packer& args) {
    switch (args.Event) {
        case InputEvent::OnInputRejected:
            // A second mistake restarts the wait: with _delay 0.5, one made 0.3 s after the first
            // keeps the cross until 0.8 s.
            if (_crossMovementRoutine) StopRoutine(_crossMovementRoutine);
            _crossMovementRoutine = StartRoutine(CrossMovement(args.Sender.Progress));
            break;
        case InputEvent::OnInputAccepted:
        case InputEvent::OnInputSystemClosed:
            HideCross();
            break;
        default:
            break;
    }
}

Engine::Routine MistakeCrossMover::CrossMovement(int progress) {
    if (_crossTransform) {
        _crossTransform->gameObject().SetActive(true);
        const Engine::Vector3 start = _startPoint ? _startPoint->position() : Engine::Vector3{};
        // With the default offset, letter size 1 and progress 4, the cross stands at x + 6 and z -
        // 1 from the start.
        _crossTransform->SetPosition(start + Engine::Vector3{_letterSize * static_cast<float>(progress), 0, 0} + _offset);
    }
    co_await Engine::Seconds(_delay);
    // The timeout takes the accepted-key path to HideCross, which also clears the handle. The
    // event is handed to this object only, not to other listeners.
    Packer accepted;
    accepted.Event = InputEvent::OnInputAccepted;
    RequireUpdate(accepted);
}

}  // namespace Assets::Scripts::Controllers
