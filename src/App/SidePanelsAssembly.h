#pragma once
// The small features that hang off the main flow: the consent panel over everything at start, the rate-us
// panel over the main menu, the cloud reward on the hero-shop screen, the cross-promotion icon on the main
// menu, the reminder scheduling with its notice, and the timers nothing calls yet. Addresses come from the
// settings ("privacyPolicyAddress", "storeAddress", "iosStoreAddress"; a missing one stops the game naming the
// key) and "crossPromotionVellAddress", "crossPromotionPommoAddress" (an app without one is not offered).
//
// Creates services.wallClock (the system clock) and services.notifications (headless: the fake; else the
// schedule file in the player's data folder) unless a test set them.

namespace Engine {
class Scene;
}

namespace Assets::Scripts {
namespace Controllers {
class CloudRewardPanel;
class CrossPromotionUIController;
class PrivacyPolicyPanel;
class ReviewPanel;
}  // namespace Controllers
namespace Managers {
class PushNotificationManager;
class TimeManager;
}  // namespace Managers
}  // namespace Assets::Scripts

namespace App {
struct GameServices;
struct EconomyObjects;
struct ServicesObjects;
struct PanelsObjects;
struct GameFlowObjects;
class NotificationNotice;
class LeaveBattleQuestion;
class SimulatedVideoCard;

struct SidePanelsObjects {
    Assets::Scripts::Controllers::PrivacyPolicyPanel* consent = nullptr;
    Assets::Scripts::Controllers::ReviewPanel* review = nullptr;
    Assets::Scripts::Controllers::CloudRewardPanel* cloud = nullptr;  // null when there is no shop panel
    Assets::Scripts::Controllers::CrossPromotionUIController* promotion = nullptr;
    Assets::Scripts::Managers::PushNotificationManager* reminders = nullptr;
    Assets::Scripts::Managers::TimeManager* timers = nullptr;
    NotificationNotice* notice = nullptr;
    LeaveBattleQuestion* leave = nullptr;  // asked before a battle is left from its middle
    SimulatedVideoCard* video = nullptr;   // null with the headless game's advertising
};

// Needs the panels (the main menu and the shop), the game manager (the rate-us panel hears it), the data and
// advertising managers and the settings.
SidePanelsObjects AssembleSidePanels(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                     const ServicesObjects& serviceObjects, const PanelsObjects& panels,
                                     const GameFlowObjects& flow);

}  // namespace App
