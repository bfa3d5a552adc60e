#pragma once
// The rate-us panel: offered on the main menu after every `_showRateUsLevel` battles started in a run, until
// the player accepts. Accepting gives `_softCurrencyCount` coins, opens the game's store page and removes the
// panel for good ("rateUsAccept" = 1); declining closes it until the next `_showRateUsLevel` battles.
//
// The game manager's announcements reach it through its listener base (wired in the assembly). The star
// buttons call SetRateOnClick with their index; the stars only show the choice, the rating is not sent.

#include <string>
#include <string_view>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/UI/Image.h"
#include "Scripts/Enum/GameManagerEvents.h"

namespace Engine {
class Button;
class Canvas;
class IApplication;
class IPreferenceStore;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class DataManager;
}

namespace Assets::Scripts::Controllers {

class ReviewPanel : public Corvel::DI::InterfaceDependencyInjection<Enum::GameManagerEvents> {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;
    std::vector<Engine::Image*> _starsImages;  // five stars, left to right
    Engine::Sprite _fillStarSprite;
    Engine::Sprite _emptyStarSprite;
    Engine::Button* _acceptButton = nullptr;
    Engine::Button* _declineButton = nullptr;
    Engine::Canvas* _selfCanvas = nullptr;
    int _softCurrencyCount = 400;  // coins given on accepting
    int _showRateUsLevel = 3;      // battles started before the panel is offered
    std::string _androidURL;       // the game's store page (a setting); the one opened
    std::string _iosURL;           // the other store's page (a setting); not used on this platform
    // Platform services (not owned; they outlive the scene).
    Engine::IPreferenceStore* _preferences = nullptr;
    Engine::IApplication* _application = nullptr;

    static constexpr std::string_view RATE_US_INDENTIFIER = "rateUsAccept";  // integer: 1 once accepted

    // OnBattleStarted counts a battle; OnLevelLoaded of the main menu opens the panel once enough were counted.
    void RequireUpdate(const Packer& args) override;
    // The touched star's index (0 to 4): that star and every one before it filled.
    void SetRateOnClick(int countOfStars);

    [[nodiscard]] int RateUsCounter() const { return _currentRateUsCounter; }
    [[nodiscard]] bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void ClearStars();
    void AcceptButtonOnClick();
    void Close();

    static constexpr int _starsCount = 5;
    int _currentRateUsCounter = 0;
    bool _accepted = false;  // destroyed at the end of the frame; hears nothing more until then
};

}  // namespace Assets::Scripts::Controllers
