#pragma once
// The four simple screen states. Each announces the protocol's steps as ExtraManager does (listeners draw
// what the player sees) and does the few things of its own given beside it.

#include <string>
#include <string_view>

#include "Scripts/Managers/ExtraManager.h"

namespace Engine {
class Label;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Controllers {
class ITransitionHero;
}

namespace Assets::Scripts::Managers {

class AudioManager;

// The simulated lobby (FakeLobby): the lobby simulator hears its announcements and drives the lobby.
class FakeLobbyManager final : public ExtraManager {};

// Between two rounds of a battle (Transition). Keeps the round position and the mode just played in its
// package for its listeners, and sends the transition hero flying when it starts.
class InterstitialStateManager final : public ExtraManager {
public:
    // Authored
    Controllers::ITransitionHero* _playerController = nullptr;  // optional

    void SendGameData(Enum::RoundInfoEnum roundInfo, int level, Enum::LevelManagerEnum previousManager) override;
    void StartLevel() override;
};

// The main menu (MainMenu): shows the number of the battle about to be played.
class MainMenuManager final : public ExtraManager {
public:
    // Authored
    Engine::Label* _battleText = nullptr;
    Engine::LocalizationTable* _localization = nullptr;  // platform service; the key itself without it

    static constexpr std::string_view _lobbyBattleLocolizeKey = "LobbyScreen.Battle";
    static constexpr std::string_view _space = " ";

    // The caption is the localized "LobbyScreen.Battle", a blank and PassedBattleCount + 1; without a record,
    // the localized text alone.
    void InitLevel() override;

private:
    std::string _stringBuilder;
};

// The results of a battle (Results): plays its sound before its listeners hear the start.
class ResultWindowManager final : public ExtraManager {
public:
    // Authored
    AudioManager* _audioManager = nullptr;  // optional

    void StartLevel() override;
};

}  // namespace Assets::Scripts::Managers
