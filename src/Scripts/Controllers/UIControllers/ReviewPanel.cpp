/*
 * Decides when to offer the rating panel and handles the player's answer. RequireUpdate counts
 * battles in memory and opens the canvas on a main menu load, while acceptance is also written to
 * the preference store, which Awake reads to remove the panel in later runs. The _accepted flag
 * silences RequireUpdate at once, before the object is gone.
 */
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Data/LevelData.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Controllers {

using Enum::GameManagerEvents;

void ReviewPanel::Awake() {
    // Without a preference store the panel counts as not yet accepted.
    if (_preferences && _preferences->GetInt(RATE_US_INDENTIFIER, 0) != 0) {
        _accepted = true;
        scene().Destroy(gameObject());
        return;
    }
    _currentRateUsCounter = 0;
    if (_acceptButton) _acceptButton->onClick.AddListener(this, [this] { AcceptButtonOnClick(); });
    if (_declineButton) _declineButton->onClick.AddListener(this, [this] { Close(); });
}

void ReviewPanel::OnDestroy() {
    for (Engine::Button* button : {_acceptButton, _declineButton})
        if (button) button->onClick.RemoveListeners(this);
}

bool ReviewPanel::IsShown() const { return _selfCanvas && _selfCanvas->enabled(); }

void ReviewPanel::RequireUpdate(const Packer& args) {
    if (_accepted) return;
    if (args.Event == GameManagerEvents::OnBattleStarted) {
        ++_currentRateUsCounter;
    } else if (args.Event == GameManagerEvents::OnLevelLoaded && args.ManagerType == Enum::LevelManagerEnum::MainMenu &&
               _currentRateUsCounter >= _showRateUsLevel) {
        // Starts the count afresh, dropping any surplus: with a threshold of 3, five battles
        // before the menu still give one offer.
        _currentRateUsCounter = 0;
        Open();
    }
}

void ReviewPanel::ClearStars() {
    for (int i = 0; i < _starsCount && i < static_cast<int>(_starsImages.size()); ++i)
        if (_starsImages[static_cast<std::size_t>(i)]) _starsImages[static_cast<std::size_t>(i)]->sprite = _emptyStarSprite;
}

void ReviewPanel::Open() {
    ClearStars();
    if (!_starsImages.empty() && _starsImages.front()) _starsImages.front()->sprite = _fillStarSprite;
    if (_selfCanvas) _selfCanvas->SetEnabled(true);
    Managers::AnalyticsManager::Instance().LogEvent(Enum::AnalyticsEnum::Rate_us_show);
}

void ReviewPanel::SetRateOnClick(int countOfStars) {
    ClearStars();
    // The index is capped at the last image: 2 fills three stars, and 7 with five images fills all
    // five. An empty list gives -1, so the loop does not run.
    const int last = std::min(countOfStars, static_cast<int>(_starsImages.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (_starsImages[static_cast<std::size_t>(i)]) _starsImages[static_cast<std::size_t>(i)]->sprite = _fillStarSprite;
}

void ReviewPanel::AcceptButtonOnClick() {
    Managers::AnalyticsManager::Instance().LogEvent(Enum::AnalyticsEnum::Rate_us_click);
    _accepted = true;
    if (_preferences) {
        _preferences->SetInt(RATE_US_INDENTIFIER, 1);
        _preferences->Save();
    }
    if (_dataManager) _dataManager->AddGold(_softCurrencyCount);
    // A failure is only logged; the stored acceptance and the coins stand, and the panel still
    // goes.
    if (!_application || !_application->OpenUrl(_androidURL))
        Engine::Log::Error("ReviewPanel: the store page could not be opened");
    if (_selfCanvas) _selfCanvas->SetEnabled(false);
    scene().Destroy(gameObject());
}

// Only hides the canvas. The counter was zeroed on opening, so the next offer needs a full count
// again.
void ReviewPanel::Close() {
    if (_selfCanvas) _selfCanvas->SetEnabled(false);
}

}  // namespace Assets::Scripts::Controllers
