/*
 * Offers coins for a rewarded video and times the offer with a stamp held in the preference store.
 * Opening the shop from the main panel triggers the readiness check, which may show the cloud; a
 * click on the reward button starts the video, and its result pays out and renews the stamp. The
 * stamp is written both by a claim and by a check that finds no usable stamp.
 */
#include "Scripts/Controllers/UIControllers/CloudRewardPanel.h"

#include <charconv>
#include <optional>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/WallClock.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Controllers {

using Enum::AnalyticsEnum;
using Managers::AnalyticsManager;

namespace {
// The whole text as a decimal 64-bit integer, or nothing.
std::optional<std::int64_t> ParseStamp(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end position is compared
    // too: "12a" parses 12 but is rejected. Overflow is reported through the error code.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}
}  // namespace

void CloudRewardPanel::Awake() {
    if (_getRewardButton) _getRewardButton->onClick.AddListener(this, [this] { GetRewardOnClick(); });
    // The subscription is kept in a member so that OnDestroy can end it.
    if (_mainUIPanelController)
        _panelOpened = _mainUIPanelController->OpenPanelAction.Connect([this](Enum::PanelTypeEnum type) { OnPanelOpened(type); });
}

void CloudRewardPanel::OnDestroy() {
    if (_getRewardButton) _getRewardButton->onClick.RemoveListeners(this);
    _panelOpened.Reset();
}

void CloudRewardPanel::EnableCloudPanel(bool enabled) {
    if (_cloudPanel) _cloudPanel->SetActive(enabled);
}

// Without a clock the time is 0, so stamps are written as 0 too.
std::int64_t CloudRewardPanel::Now() const { return _clock ? _clock->UnixSeconds() : 0; }

void CloudRewardPanel::StoreStamp(std::int64_t unixSeconds) {
    // The field is updated even when there is no store to write to.
    _cloudRewardAdsMilliseconds = unixSeconds;
    if (!_preferences) return;
    _preferences->SetString(_cloudRewardTimeKey, std::to_string(unixSeconds));
    // Saved at once, so the waiting time does not depend on a later save.
    _preferences->Save();
}

bool CloudRewardPanel::IsRewardReady() {
    const std::int64_t now = Now();
    if (_preferences && _preferences->HasKey(_cloudRewardTimeKey)) {
        if (const auto stamp = ParseStamp(_preferences->GetString(_cloudRewardTimeKey))) {
            _cloudRewardAdsMilliseconds = *stamp;
            // The comparison is strict: with a wait of 300 seconds, a difference of 300 is not
            // ready and 301 is.
            return static_cast<double>(now - *stamp) > static_cast<double>(_cloudRewardResetTimeSeconds);
        }
        Engine::Log::Error("CloudRewardPanel: the stored time of the latest cloud reward is not a number; it starts again now");
    }
    // Storing the time here starts the wait without a claim. A second check within the reset time
    // returns false, but the cloud already shown stays, since a failed check does not hide it.
    StoreStamp(now);
    return true;
}

void CloudRewardPanel::OnPanelOpened(Enum::PanelTypeEnum type) {
    // The panel type is tested first, because IsRewardReady can write the stamp and must not run
    // for other panels.
    if (type == Enum::PanelTypeEnum::Shop && IsRewardReady()) EnableCloudPanel(true);
}

void CloudRewardPanel::GetRewardOnClick() {
    // Logged before the manager check, so it counts clicks rather than videos started.
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_cloud_gold_click);
    if (!_adsManager) {
        Engine::Log::Error("CloudRewardPanel: no advertising manager; the cloud reward cannot be claimed");
        return;
    }
    // The result may come after this panel is gone (the scene torn down mid-video): then it is dropped.
    _adsManager->ShowRewardVideo(
        [self = Engine::Ref<CloudRewardPanel>(this)](bool watched) {
            if (CloudRewardPanel* panel = self.Get()) panel->OnVideoResult(watched);
        },
        true, false);
}

void CloudRewardPanel::OnVideoResult(bool watched) {
    if (!watched) return;
    // Hidden before the gold is added, which takes the offer away as soon as it is claimed.
    EnableCloudPanel(false);
    if (_dataManager) _dataManager->AddGold(_goldRewardCount);
    // The wait runs from the end of the video, not from the click.
    StoreStamp(Now());
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Ads_cloud_gold_success);
}

}  // namespace Assets::Scripts::Controllers
