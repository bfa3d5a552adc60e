#pragma once
// Feedback on screen objects when a state or mode announces a step: a punch or a shake of an object's scale
// (FeedbackService), a shake of toggles when the player flips them (FeedbackSelectableServiceToggle), an idle
// wobble of a group's children (GroupableFeedbackService) and animator triggers (FeedbackAnimatorService).
//
// Every effect first kills the target's running tweens with completion: the running effect jumps to its end
// (its completion callbacks run), then the new one starts from the rest pose. Events without an entry, or
// outside the authored lists, change nothing.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class Animator;
class Toggle;
}  // namespace Engine

namespace Assets::Scripts::Helpers::Feedbacks {

enum class FeedbackType : int {
    DoPunchScale = 0,
    DoShakeScale = 1,
};

enum class SelectableType : int {
    Button = 0,
    Toggle = 1,
};

class FeedbackBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEvents> {
public:
    // Authored
    FeedbackType Type = FeedbackType::DoPunchScale;
    Engine::Ref<Engine::Transform> FeedbackObject;  // empty or destroyed: the entry does nothing
    float Duration = 0.3f;                          // seconds
    Engine::Vector3 Punch{0.2f, 0.2f, 0.2f};        // the punch of the scale
    float Strenght = 0.2f;                          // the shake's largest scale offset
    bool FadeOut = true;                            // the shake dies out towards its end
};

class FeedbackLibrary : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEvents, FeedbackBucket> {};

class FeedbackAnimationBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEvents> {
public:
    // Authored
    std::vector<std::string> FeedbackNames;  // animator triggers, set in this order
};

class FeedbackAnimationLibrary : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEvents, FeedbackAnimationBucket> {};

class FeedbackSelectableBucket : public Corvel::LibS::ParametersBucket<SelectableType> {
public:
    // Authored
    bool OnlyIsOn = false;  // react only when a toggle turns on
    float Duration = 0.3f;  // seconds
    float Strenght = 0.2f;  // the shake's largest scale offset
    float Delay = 0;        // seconds between the flip and the shake
};

// Punches or shakes the entry's object when its event is announced.
class FeedbackService final
    : public Corvel::Services::EventableService<Enum::LevelManagerEvents, FeedbackBucket, FeedbackLibrary> {
public:
    FeedbackService();

    void RequireUpdate(const Packer& args) override;

    // The latest shake started by any feedback service; kept, never read.
    static inline Engine::Tween _tween;

private:
    using Action = void (FeedbackService::*)(Engine::Transform&, const FeedbackBucket&);
    void PunchScale(Engine::Transform& target, const FeedbackBucket& entry);
    void ShakeScale(Engine::Transform& target, const FeedbackBucket& entry);

    std::map<FeedbackType, Action> _actions;
};

// The shared part of the list-driven feedback services: the invoking and closing events and the container of
// what they animate (a list of toggles, the parent of a group). The plain name FeedbackService is taken by
// the entry-driven service above, and one C++ name cannot be both a class and a template, hence a second name.
template <class TEvent, class TSender, class TContainer>
class FeedbackServiceOf : public Corvel::DI::InterfaceDependencyInjection<TEvent, TSender>,
                          public Corvel::Interfaces::IFeedbackable,
                          public Corvel::Interfaces::IInvokable<TEvent>,
                          public Corvel::Interfaces::ICloseable<TEvent> {
public:
    // Authored
    std::vector<TEvent> _invokingEvents;
    std::vector<TEvent> _closingEvents;
    TContainer _container{};

    [[nodiscard]] const std::vector<TEvent>& InvokingEvents() const override { return _invokingEvents; }
    void SetInvokingEvents(std::vector<TEvent> events) override { _invokingEvents = std::move(events); }
    [[nodiscard]] const std::vector<TEvent>& ClosingEvents() const override { return _closingEvents; }
    void SetClosingEvents(std::vector<TEvent> events) override { _closingEvents = std::move(events); }

    // After `delay` seconds: kills the transform's tweens with completion and shakes its scale for `duration`
    // seconds with strength `strenght` (vibrato 10, randomness 90, no fade-out). The wait is a routine of this
    // component: it ends with it, and a transform destroyed meanwhile is left alone.
    void SetFeedback(Engine::Transform* transform, float duration, float strenght, float delay) override {
        if (!transform) return;
        this->StartRoutine(DelayedShake(Engine::Ref<Engine::Transform>(transform), duration, strenght, delay));
    }

protected:
    [[nodiscard]] bool IsInvoking(TEvent event) const { return Contains(_invokingEvents, event); }
    [[nodiscard]] bool IsClosing(TEvent event) const { return Contains(_closingEvents, event); }

private:
    static bool Contains(const std::vector<TEvent>& events, TEvent event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    Engine::Routine DelayedShake(Engine::Ref<Engine::Transform> target, float duration, float strenght, float delay) {
        if (delay > 0) co_await Engine::Seconds(delay);
        Engine::Transform* transform = target.Get();
        if (!transform) co_return;
        Engine::TweenRunner& tweens = this->scene().tweens();
        tweens.Kill(*transform, true);
        tweens.ShakeScale(*transform, duration, strenght, Engine::ShakeShape{.vibrato = 10, .randomness = 90, .fadeOut = false});
    }
};

// Shakes a toggle of its list whenever the player flips it (with OnlyIsOn, only when it turns on). Each
// invoking event adds one more change listener per toggle; since every shake kills the running one, the
// extra listeners still show as one shake.
class FeedbackSelectableServiceToggle final
    : public FeedbackServiceOf<Enum::LevelManagerEvents, Engine::Component*, std::vector<Engine::Toggle*>> {
public:
    // Authored
    FeedbackSelectableBucket _properties;

    void RequireUpdate(const Packer& args) override;
};

// An idle wobble of the direct children of `_container`: on an invoking event each child waits 1 or 2 whole
// seconds, shakes its rotation for a second (strength 20, vibrato 10, randomness 90, fading out), and starts
// over when the shake completes. A closing event kills the children's shakes (with completion), then stops
// every wait of this component; in one announcement the closing part runs first, so closing and invoking
// together restart the wobble cleanly.
class GroupableFeedbackService final
    : public FeedbackServiceOf<Enum::LevelManagerEvents, Engine::Component*, Engine::Transform*> {
public:
    static constexpr float kShakeSeconds = 1;
    static constexpr float kShakeStrength = 20;  // degrees

    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine Wobble(Engine::Ref<Engine::Transform> child);
};

// Sets the entry's triggers on `_animator`, in list order, when its event is announced.
class FeedbackAnimatorService final
    : public Corvel::Services::EventableService<Enum::LevelManagerEvents, FeedbackAnimationBucket, FeedbackAnimationLibrary> {
public:
    // Authored
    Engine::Animator* _animator = nullptr;  // none: nothing happens

    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Helpers::Feedbacks
