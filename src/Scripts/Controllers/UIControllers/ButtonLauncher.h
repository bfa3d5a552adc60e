#pragma once
// The leaderboard gate: on each of its invoking events it opens once the player has passed
// _accessingLevel battles, showing the enabled pictures, and stays closed (disabled pictures) before that.

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/UI/Image.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Managers {
class DataManager;
}

namespace Assets::Scripts::Controllers {

class ButtonLauncher : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents>,
                       public Corvel::Interfaces::IInvokable<Enum::LevelManagerEvents> {
public:
    // Authored
    std::vector<Enum::LevelManagerEvents> _invokingEvents;
    Engine::Image* _buttonBackgroundForEnable = nullptr;
    Engine::Image* _buttonImageForEnable = nullptr;
    Engine::Sprite _enabledSprite;
    Engine::Sprite _enabledBackgroundSprite;
    Engine::Sprite _disabledSprite;
    Engine::Sprite _disabledBackgroundSprite;
    Managers::DataManager* _dataManager = nullptr;
    int _accessingLevel = 5;

    [[nodiscard]] bool IsEnabled() const { return _isButtonEnabled; }

    void RequireUpdate(const Packer& args) override;
    [[nodiscard]] const std::vector<Enum::LevelManagerEvents>& InvokingEvents() const override { return _invokingEvents; }
    void SetInvokingEvents(std::vector<Enum::LevelManagerEvents> events) override { _invokingEvents = std::move(events); }

private:
    bool _isButtonEnabled = true;
};

}  // namespace Assets::Scripts::Controllers
