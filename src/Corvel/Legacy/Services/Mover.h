#pragma once
// Movers: eventable services that move a scene object when one of their events is announced. Each entry says
// which object moves, from where, to where, after what delay, for how long, with what easing, and whether it
// walks or jumps there. Every announcement of a listed event starts one more movement; nothing running is
// stopped or replaced, so two movements of one object may overlap.
//
// A movement, in two steps:
//   1. inside the announcement: resolve the object (the entry's Object, or the payload's Sender) and the
//      finish (the entry's FinishTransfrom, or the payload's FinishTransform); when either is missing nothing
//      starts. Activate the object if asked, and place it at the entry's StartTransform (none: it starts where
//      it is). Then wait Delay seconds of game time (a routine of this mover).
//   2. after the wait: tween to the finish's position at that moment plus Offset, over Duration seconds with
//      the entry's MovementEase (Default: the tween runner's default easing); on completion the object is made
//      inactive when DeactivateOnFinish, else active. Nothing starts if the object or the finish went meanwhile.
// The tween dies with the object it moves (the runner kills it without touching the object).

#include <functional>
#include <map>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/TweenRunner.h"

namespace Corvel::Services {

enum class MovementType : int {
    Move = 0,  // a straight tween of the position
    Jump = 1,  // one jump
};

template <class TEvent>
class MoverBucket : public LibS::ParametersBucket<TEvent> {
public:
    // Authored
    bool IsSelf_Sustained = true;              // true: move Object; false: move the payload's Sender
    Engine::Transform* Object = nullptr;
    bool ActivateOnStart = false;              // activate the object before it is placed at the start
    bool DeactivateOnFinish = false;           // on completion: inactive if true, active if false
    bool IsStartDetermined = true;             // true: start from StartTransform; false: where the object is
    Engine::Transform* StartTransform = nullptr;
    bool IsFinishDetermined = true;            // true: go to FinishTransfrom; false: the payload's FinishTransform
    Engine::Transform* FinishTransfrom = nullptr;
    MovementType Movement = MovementType::Move;
    float Delay = 0;                           // seconds between placing at the start and the tween
    float Duration = 1.0f;                     // seconds
    Engine::Easing MovementEase = Engine::Easing::Default;
    Engine::Vector3 Offset;                    // added to the finish position
    float JumpForce = 0;                       // world units above the straight line
};

template <class TEvent, class TBucket>
class MoverLibrary : public LibS::LinkedLibrary<TEvent, TBucket> {};

template <class TEvent, class TBucket, class TLibrary>
class Mover : public EventableService<TEvent, TBucket, TLibrary> {
public:
    using Announcement = typename EventableService<TEvent, TBucket, TLibrary>::Announcement;
    // (object, force, duration, end position, easing, deactivate at the end)
    using TweenAction = std::function<void(Engine::Transform&, float, float, Engine::Vector3, Engine::Easing, bool)>;

    Mover() {
        _actions.emplace(MovementType::Jump, &Jump);
        _actions.emplace(MovementType::Move, &Move);
    }

    void RequireUpdate(const Announcement& args) override {
        if (!this->_serviceLibrary.Has(args.Event)) return;
        this->StartRoutine(Movement(args.Event, args.Sender, args.FinishTransform));
    }

private:
    static void Complete(Engine::Transform& transform, bool deactivate, Engine::TweenOptions& options) {
        Engine::Ref<Engine::GameObject> object(&transform.gameObject());
        options.onComplete = [object, deactivate] {
            if (Engine::GameObject* o = object.Get()) o->SetActive(!deactivate);
        };
    }
    static void Jump(Engine::Transform& transform, float force, float duration, Engine::Vector3 end, Engine::Easing ease,
                     bool deactivate) {
        Engine::TweenOptions options{.easing = ease};
        Complete(transform, deactivate, options);
        transform.scene().tweens().JumpTo(transform, end, force, 1, duration, std::move(options));
    }
    static void Move(Engine::Transform& transform, float, float duration, Engine::Vector3 end, Engine::Easing ease,
                     bool deactivate) {
        Engine::TweenOptions options{.easing = ease};
        Complete(transform, deactivate, options);
        transform.scene().tweens().MoveTo(transform, end, duration, std::move(options));
    }

    // Everything read from the payload is taken here, in the first step, so the publisher may reuse it.
    Engine::Routine Movement(TEvent event, Engine::Component* sender, Engine::Transform* payloadFinish) {
        const TBucket* bucket = this->_serviceLibrary.Item(event);
        if (!bucket) co_return;
        Engine::Transform* moved = bucket->IsSelf_Sustained ? bucket->Object : (sender ? &sender->transform() : nullptr);
        Engine::Transform* finishAt = bucket->IsFinishDetermined ? bucket->FinishTransfrom : payloadFinish;
        if (!moved || moved->IsDestroyed() || !finishAt || finishAt->IsDestroyed()) co_return;
        const Engine::Ref<Engine::Transform> person(moved);
        const Engine::Ref<Engine::Transform> finish(finishAt);
        const MovementType movement = bucket->Movement;
        const float force = bucket->JumpForce, duration = bucket->Duration;
        const Engine::Vector3 offset = bucket->Offset;
        const Engine::Easing ease = bucket->MovementEase;
        const bool deactivate = bucket->DeactivateOnFinish;

        if (bucket->ActivateOnStart) moved->gameObject().SetActive(true);
        Engine::Transform* start = bucket->IsStartDetermined ? bucket->StartTransform : moved;
        if (start) moved->SetPosition(start->position());
        co_await Engine::Seconds(bucket->Delay);

        Engine::Transform* object = person.Get();
        Engine::Transform* target = finish.Get();
        if (!object || !target) co_return;
        if (auto action = _actions.find(movement); action != _actions.end())
            action->second(*object, force, duration, target->position() + offset, ease, deactivate);
    }

    std::map<MovementType, TweenAction> _actions;
};

}  // namespace Corvel::Services
