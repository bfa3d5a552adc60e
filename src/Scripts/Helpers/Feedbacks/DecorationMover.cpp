/*
 * Sends one reused decoration from the sender of a matching feedback event to a finish point.
 * RequireUpdate filters the event, then picks a path: a coroutine steps rectangles frame by frame
 * through CentreAt, while other objects are handed to the scene's tween runner. Both paths share
 * kFlightSeconds and end by deactivating the decoration.
 */
#include "Scripts/Helpers/Feedbacks/DecorationMover.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/RectTransform.h"

namespace Assets::Scripts::Helpers::Feedbacks {

void DecorationMover::RequireUpdate(const Packer& args) {
    if (std::find(_invokingEvents.begin(), _invokingEvents.end(), args.Event) == _invokingEvents.end()) return;
    Engine::Transform* decoration = _decoration.Get();
    Engine::Transform* finish = _finishTransform.Get();
    if (!decoration || !finish || !args.Sender || args.Sender->IsDestroyed()) return;
    auto* widget = decoration->gameObject().GetComponent<Engine::RectTransform>();
    auto* from = args.Sender->gameObject().GetComponent<Engine::RectTransform>();
    auto* to = finish->gameObject().GetComponent<Engine::RectTransform>();
    // One missing rectangle among the three is enough to choose the world-space path below.
    if (widget && from && to) {
        decoration->gameObject().SetActive(true);
        // The start is copied as a point, so the flight no longer needs the sender; the finish
        // stays a reference because its position is reread.
        StartRoutine(FlyOnScreen(Engine::Ref<Engine::RectTransform>(widget), from->ScreenCenter(), Engine::Ref<Engine::RectTransform>(to)));
        return;
    }
    decoration->gameObject().SetActive(true);
    decoration->SetPosition(args.Sender->transform().position());
    Engine::Ref<Engine::GameObject> object(&decoration->gameObject());
    Engine::TweenOptions options;
    // The callback holds a Ref because the decoration may be destroyed before the tween completes.
    options.onComplete = [object] {
        if (Engine::GameObject* o = object.Get()) o->SetActive(false);
    };
    scene().tweens().MoveTo(*decoration, finish->position(), kFlightSeconds, std::move(options));
}

namespace {
// Moves a widget so that its rectangle's centre is at `point` on the screen.
void CentreAt(Engine::RectTransform& rect, Engine::Vector2 point) {
    // Shifts by the remaining offset, whatever the pivot or anchors: centre x 100, point x 130 and
    // anchored x 10 give 40.
    const Engine::Vector2 centre = rect.ScreenCenter();
    rect.anchoredPosition = {rect.anchoredPosition.x + point.x - centre.x, rect.anchoredPosition.y + point.y - centre.y};
}
}  // namespace

Engine::Routine DecorationMover::FlyOnScreen(Engine::Ref<Engine::RectTransform> decoration, Engine::Vector2 from,
                                             Engine::Ref<Engine::RectTransform> finish) {
    // The finish is read every frame, so a counter that moves meanwhile is still where the coin lands.
    for (float elapsed = 0;; elapsed += scene().time().DeltaTime()) {
        Engine::RectTransform* rect = decoration.Get();
        Engine::RectTransform* target = finish.Get();
        if (!rect || !target) co_return;
        // Clamping makes a late frame land exactly on the finish: 0.25 s gives 0.25, 1.02 s gives
        // 1.
        const float t = std::min(elapsed / kFlightSeconds, 1.0f);
        const Engine::Vector2 to = target->ScreenCenter();
        CentreAt(*rect, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        if (t >= 1) {
            rect->gameObject().SetActive(false);
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Assets::Scripts::Helpers::Feedbacks
