#pragma once
// A decoration that flies from the object that asked for feedback to a finish point: on a feedback request of
// its list it is switched on, placed at the position of the request's Sender and moved to the finish in one
// second, then switched off. The chest room asks for it, through the battle-win state, when a chest gives
// coins. A request without a sender, or with the decoration or the finish gone, moves nothing. A widget (the
// decoration, the sender and the finish all with rectangles) flies on the screen: its rectangle goes from the
// sender's centre to the finish's.

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Transform.h"
#include "Scripts/Enum/FeedbackEvents.h"

namespace Engine {
class RectTransform;
}

namespace Assets::Scripts::Helpers::Feedbacks {

class DecorationMover final : public Corvel::DI::InterfaceDependencyInjection<Enum::FeedbackEvents>,
                              public Corvel::Interfaces::IInvokable<Enum::FeedbackEvents> {
public:
    static constexpr float kFlightSeconds = 1;

    // Authored
    Engine::Ref<Engine::Transform> _decoration;
    Engine::Ref<Engine::Transform> _finishTransform;
    std::vector<Enum::FeedbackEvents> _invokingEvents;

    [[nodiscard]] const std::vector<Enum::FeedbackEvents>& InvokingEvents() const override { return _invokingEvents; }
    void SetInvokingEvents(std::vector<Enum::FeedbackEvents> events) override { _invokingEvents = std::move(events); }

    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine FlyOnScreen(Engine::Ref<Engine::RectTransform> decoration, Engine::Vector2 from,
                                Engine::Ref<Engine::RectTransform> finish);
};

}  // namespace Assets::Scripts::Helpers::Feedbacks
