/*
 * Answers announced events with tweens, delayed routines or animator triggers. FeedbackService and
 * FeedbackAnimatorService look the event up in their library; the toggle and group services test
 * it against their event lists. Toggles are only given listeners here, and the shake comes later
 * through SetFeedback when one is flipped. The group wobble runs as a chain in which a wait leads
 * to a shake and the shake's completion starts the next wait.
 */
#include "Scripts/Helpers/Feedbacks/FeedbackService.h"

#include "Engine/Animation/Animator.h"
#include "Engine/UI/Toggle.h"

namespace Assets::Scripts::Helpers::Feedbacks {

FeedbackService::FeedbackService() {
    // A type without a row here would only have its target's running tweens completed, with no new
    // effect after them.
    _actions.emplace(FeedbackType::DoPunchScale, &FeedbackService::PunchScale);
    _actions.emplace(FeedbackType::DoShakeScale, &FeedbackService::ShakeScale);
}

void FeedbackService::RequireUpdate(const Packer& args) {
    const FeedbackBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry) return;
    Engine::Transform* target = entry->FeedbackObject.Get();
    if (!target) return;
    const FeedbackBucket settings = *entry;  // the completions run below may reach back into this service
    scene().tweens().Kill(*target, true);
    if (auto action = _actions.find(settings.Type); action != _actions.end()) (this->*action->second)(*target, settings);
}

void FeedbackService::PunchScale(Engine::Transform& target, const FeedbackBucket& entry) {
    scene().tweens().PunchScale(target, entry.Punch, entry.Duration, Engine::PunchShape{.vibrato = 10, .elasticity = 1});
}

void FeedbackService::ShakeScale(Engine::Transform& target, const FeedbackBucket& entry) {
    _tween = scene().tweens().ShakeScale(target, entry.Duration, entry.Strenght,
                                         Engine::ShakeShape{.vibrato = 10, .randomness = 90, .fadeOut = entry.FadeOut});
}

void FeedbackSelectableServiceToggle::RequireUpdate(const Packer& args) {
    if (!IsInvoking(args.Event)) return;
    for (Engine::Toggle* toggle : _container) {
        if (!toggle) continue;
        // The toggle owns its listener list, so the pointer lives as long as the listener; a destroyed service
        // is passed over by the list.
        toggle->onValueChanged.AddListener(this, [this, toggle](bool isOn) {
            // _properties is read at each flip, not when the listener is added, so later changes
            // to it take effect.
            if (_properties.OnlyIsOn && !isOn) return;
            SetFeedback(&toggle->transform(), _properties.Duration, _properties.Strenght, _properties.Delay);
        });
    }
}

void GroupableFeedbackService::RequireUpdate(const Packer& args) {
    Engine::Transform* group = _container;
    if (IsClosing(args.Event)) {
        if (group)
            for (int i = 0; i < group->childCount(); ++i) scene().tweens().Kill(*group->GetChild(i), true);
        // After the kills: their completions have started new waits, which go too.
        StopAllRoutines();
    }
    if (IsInvoking(args.Event) && group)
        for (int i = 0; i < group->childCount(); ++i) StartRoutine(Wobble(Engine::Ref<Engine::Transform>(group->GetChild(i))));
}

// One round of the wobble for one child. The routine ends once the shake has started, so during
// the shake only the tween carries the loop on; that is why closing has to kill the tweens as well
// as stop the routines.
Engine::Routine GroupableFeedbackService::Wobble(Engine::Ref<Engine::Transform> child) {
    co_await Engine::Seconds(scene().random().Range(1, 3));
    // The child may have been destroyed during the wait, so it is looked up only now.
    Engine::Transform* target = child.Get();
    if (!target) co_return;
    Engine::TweenRunner& tweens = scene().tweens();
    tweens.Kill(*target, true);
    // The shake belongs to the child, not to this service: its completion checks that the service is still there.
    Engine::Ref<GroupableFeedbackService> self(this);
    Engine::TweenOptions options;
    options.onComplete = [self, child] {
        GroupableFeedbackService* service = self.Get();
        if (service && service->IsLive() && child.Get()) service->StartRoutine(service->Wobble(child));
    };
    tweens.ShakeRotation(*target, kShakeSeconds, kShakeStrength,
                         Engine::ShakeShape{.vibrato = 10, .randomness = 90, .fadeOut = true}, std::move(options));
}

void FeedbackAnimatorService::RequireUpdate(const Packer& args) {
    const FeedbackAnimationBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry || !_animator) return;
    // Copied first, so the loop does not depend on the entry staying unchanged while triggers are
    // set.
    const std::vector<std::string> names = entry->FeedbackNames;
    for (const std::string& name : names) _animator->SetTrigger(name);
}

}  // namespace Assets::Scripts::Helpers::Feedbacks
