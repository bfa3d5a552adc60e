#pragma once
// The event-driven feedback and text services: the coin counters filled from the coin channel and its coin
// sound, the texts the game manager announces on the win panel, haptics and the wrong-input sound for typing,
// the punch of the Play button, the shake of the settings switches, the chests' idle wobble and the coin that
// pops at the chest room's counter. Runs last: it wires to what every other assembly built.

#include <vector>

namespace Engine {
class Label;
class Scene;
}  // namespace Engine

namespace Assets::Scripts::Helpers {
namespace Feedbacks {
class DecorationMover;
class FeedbackSelectableServiceToggle;
class FeedbackService;
class GroupableFeedbackService;
class InputVibrations;
}  // namespace Feedbacks
namespace ObjectServices {
class TransactionHandler;
}
namespace TextServices {
class MessageRenovator;
class TextRenovatorDI;
}  // namespace TextServices
}  // namespace Assets::Scripts::Helpers

namespace App {
struct GameServices;
struct ServicesObjects;
struct PanelsObjects;
struct GameFlowObjects;
struct RewardsObjects;

struct FeedbackObjects {
    Assets::Scripts::Helpers::TextServices::TextRenovatorDI* coinCounters = nullptr;
    Assets::Scripts::Helpers::ObjectServices::TransactionHandler* coinSound = nullptr;
    Assets::Scripts::Helpers::TextServices::MessageRenovator* winTexts = nullptr;
    Assets::Scripts::Helpers::Feedbacks::InputVibrations* inputVibrations = nullptr;
    Assets::Scripts::Helpers::Feedbacks::FeedbackService* playPunch = nullptr;
    Assets::Scripts::Helpers::Feedbacks::FeedbackSelectableServiceToggle* settingsShake = nullptr;
    Assets::Scripts::Helpers::Feedbacks::GroupableFeedbackService* chestWobble = nullptr;
    Assets::Scripts::Helpers::Feedbacks::DecorationMover* chestCoin = nullptr;
};

// `coinLabels`: every coin counter's number (CoinCounter.h); an empty entry is left out.
FeedbackObjects AssembleFeedback(Engine::Scene& scene, GameServices& services, const ServicesObjects& serviceObjects,
                                 const PanelsObjects& panels, const GameFlowObjects& flow, const RewardsObjects& rewards,
                                 const std::vector<Engine::Label*>& coinLabels);

}  // namespace App
