#pragma once
// The cloud on the hero-shop screen: a rewarded video for `_goldRewardCount` coins, at most once every
// `_cloudRewardResetTimeSeconds`. The cloud shows when the main panel opens the shop and the reward is ready;
// it is hidden only by a claim. A video not watched to the end gives nothing and leaves the cloud.
//
// The time of the latest claim is kept as decimal Unix seconds under "RewardAdsCountPerDayTime". When that key
// is missing (the first shop visit ever) or does not hold such a number (a damaged store, logged), the stamp
// becomes now and the reward counts as ready.

#include <cstdint>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace Engine {
class Button;
class GameObject;
class IPreferenceStore;
class IWallClock;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class AdsManager;
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Controllers {

class BaseUIPanelController;

class CloudRewardPanel : public Engine::Component {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;
    Managers::AdsManager* _adsManager = nullptr;
    BaseUIPanelController* _mainUIPanelController = nullptr;  // the main menu, whose openings are heard
    Engine::GameObject* _cloudPanel = nullptr;                // the cloud, inactive until shown
    Engine::Button* _getRewardButton = nullptr;
    int _goldRewardCount = 400;
    float _cloudRewardResetTimeSeconds = 300;
    // Platform services (not owned; they outlive the scene).
    Engine::IPreferenceStore* _preferences = nullptr;
    const Engine::IWallClock* _clock = nullptr;

    static constexpr std::string_view _cloudRewardTimeKey = "RewardAdsCountPerDayTime";

    // Shows or hides the cloud.
    void EnableCloudPanel(bool enabled);
    // The stamp of the latest claim (Unix seconds) as last read or written.
    [[nodiscard]] std::int64_t Stamp() const { return _cloudRewardAdsMilliseconds; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPanelOpened(Enum::PanelTypeEnum type);
    void GetRewardOnClick();
    void OnVideoResult(bool watched);
    [[nodiscard]] bool IsRewardReady();
    void StoreStamp(std::int64_t unixSeconds);
    [[nodiscard]] std::int64_t Now() const;

    std::int64_t _cloudRewardAdsMilliseconds = 0;  // holds Unix seconds, as the stored stamp does
    Engine::Subscription _panelOpened;
};

}  // namespace Assets::Scripts::Controllers
