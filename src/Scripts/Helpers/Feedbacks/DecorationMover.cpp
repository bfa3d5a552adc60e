/*
 * Flies a decoration from the sender of a feedback request to a finish point with a move tween,
 * and hides it when the tween completes.
 */
#include "Scripts/Helpers/Feedbacks/DecorationMover.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Helpers::Feedbacks {

void DecorationMover::RequireUpdate(const Packer& args) {
    if (std::find(_invokingEvents.begin(), _invokingEvents.end(), args.Event) == _invokingEvents.end()) return;
    Engine::Transform* decoration = _decoration.Get();
    Engine::Transform* finish = _finishTransform.Get();
    if (!decoration || !finish || !args.Sender || args.Sender->IsDestroyed()) return;
    decoration->gameObject().SetActive(true);
    decoration->SetPosition(args.Sender->transform().position());
    // The callback holds a Ref rather than a pointer, so a decoration destroyed before the tween
    // completes is skipped instead of being touched.
    Engine::Ref<Engine::GameObject> object(&decoration->gameObject());
    Engine::TweenOptions options;
    options.onComplete = [object] {
        if (Engine::GameObject* o = object.Get()) o->SetActive(false);
    };
    scene().tweens().MoveTo(*decoration, finish->position(), kFlightSeconds, std::move(options));
}

}  // namespace Assets::Scripts::Helpers::Feedbacks
