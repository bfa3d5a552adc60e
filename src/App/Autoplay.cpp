#include "App/Autoplay.h"

#include "App/LeaveBattleQuestion.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Controllers/UIControllers/PrivacyPolicyPanel.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"
#include "Engine/UI/Button.h"
#include "Scripts/Enum/PanelTypeEnum.h"
#include "Scripts/Helpers/NumberText.h"
#include "Scripts/ResultRecorder.h"
#include "Scripts/Managers/GameManager.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace App {

namespace {
using Assets::Scripts::Enum::LevelManagerEnum;
using Assets::Scripts::Enum::PanelTypeEnum;
using Assets::Scripts::Controllers::BaseUIPanelController;

constexpr float kTapDelay = 1.5f;      // seconds a screen is shown before the harness taps on
constexpr float kLobbyPatience = 15;   // seconds the harness waits for the lobby's start

// A closed panel of the right type is passed over rather than ending the search; null means that
// none is open.
BaseUIPanelController* OpenPanel(Engine::Scene& scene, PanelTypeEnum type) {
    for (BaseUIPanelController* p : scene.FindAll<BaseUIPanelController>(true))
        if (p->PanelType() == type && p->IsOpen()) return p;
    return nullptr;
}
}  // namespace

Autoplayer::Autoplayer(Engine::Scene& scene, Assets::Scripts::Managers::GameManager& game,
                       Engine::ScriptedInputSource& input, float charactersPerSecond, float wrongKeys,
                       std::uint64_t seed, std::FILE* out)
    : scene_(scene), game_(game), input_(input), interval_(1.0f / charactersPerSecond), wrongKeys_(wrongKeys),
      random_(seed), out_(out) {}

void Autoplayer::BeforeFrame(float delta) {
    untilTap_ -= delta;
    if (untilTap_ <= 0) Tap();
    Type(delta);
}

void Autoplayer::Tap() {
    untilTap_ = kTapDelay;
    using namespace Assets::Scripts::Controllers;
    const auto click = [](Engine::Button* button) { return button && button->Click(); };
    // Over everything, as a player would: the privacy policy is accepted, the rate-us offer declined.
    if (auto* consent = scene_.FindFirst<PrivacyPolicyPanel>(true); consent && click(consent->_acceptPPButton)) return;
    if (auto* review = scene_.FindFirst<ReviewPanel>(true); review && review->IsShown() && click(review->_declineButton)) return;
    // Leaving the battle (the lose panel's Menu) is confirmed, as the player who pressed it means it.
    if (auto* leave = scene_.FindFirst<LeaveBattleQuestion>(true); leave && leave->IsShown() && click(leave->menuButton)) return;
    auto* lobby = dynamic_cast<LobbyUIPanelController*>(OpenPanel(scene_, PanelTypeEnum::Lobby));
    if (!lobby) lobbyTaps_ = 0;  // each lobby has its own patience
    if (auto* menu = dynamic_cast<MainUIPanelController*>(OpenPanel(scene_, PanelTypeEnum::Main))) {
        click(menu->_prepareGameButton);
    } else if (lobby) {
        // Its start button shows once the joining count is over; a lobby that keeps it hidden is started as
        // the button would.
        if (click(lobby->_startGameButton)) {
            lobbyTaps_ = 0;
        } else if ((lobbyTaps_ += 1) * kTapDelay >= kLobbyPatience) {
            lobbyTaps_ = 0;
            lobby->StartGameAction.Raise();
        }
    } else if (auto* win = dynamic_cast<WinUIPanelController*>(OpenPanel(scene_, PanelTypeEnum::Win))) {
        // Take the round's reward as it stands; the panel starts the next round once it is paid.
        if (win->_rouletteViewUI) click(win->_rouletteViewUI->_skipBtn);
    } else if (auto* battleWin = OpenPanel(scene_, PanelTypeEnum::Interstitial)) {
        // The chest room: spend the keys on the chests in order, then leave without more keys.
        auto* room = dynamic_cast<BattleWinUIController*>(battleWin);
        if (room && !click(room->_continueButton) && !click(room->_skipChestsButton)) {
            if (auto* chests = scene_.FindFirst<Assets::Scripts::UIElements::ChestRoomUIContainer>(true))
                for (auto* chest : chests->Elements)
                    if (chest && chest->Selectable && !chest->Selectable->isOn() && chest->Selectable->Click()) break;
        } else if (!room) {
            battleWin->OpenExtraStateAction.Raise(LevelManagerEnum::Results, true);
        }
    } else if (auto* results = dynamic_cast<ResultsUIPanelController*>(OpenPanel(scene_, PanelTypeEnum::Results))) {
        // The speeds are watched to the end, as a player would: a new best is kept (and sent to the board)
        // only once they have all been shown.
        auto* view = scene_.FindFirst<ResultViewUI>(true);
        if (!view || !view->IsAnimating()) click(results->_startBattleButton);
    } else if (auto* lose = dynamic_cast<LooseUIPanelController*>(OpenPanel(scene_, PanelTypeEnum::Loose))) {
        click(lose->_menuButton);  // shown once the skip offer has run
    }
}

void Autoplayer::Type(float delta) {
    untilKey_ -= delta;
    if (untilKey_ > 0) return;
    // Adding keeps the overshoot, so the rate stays true: at -0.01 with an interval of 0.2 the
    // next key is due in 0.19 s. A value still below zero is raised to zero, which limits typing
    // to one key per frame.
    untilKey_ += interval_;
    if (untilKey_ < 0) untilKey_ = 0;
    const auto& targeted = Wordloom::InputSequenceManager::TargetedSequences();
    if (targeted.empty()) return;
    const std::u16string_view remaining = targeted.front()->RemainingText();
    if (remaining.empty()) return;
    char16_t key = remaining.front();
    // The wrong key must differ from the expected one, so '%' replaces '#' where '#' is what the
    // text wants.
    if (random_.Value() < wrongKeys_) key = key == u'#' ? u'%' : u'#';
    input_.QueueText(std::u16string(1, key));
}

void Autoplayer::AfterFrame() {
    auto* ui = scene_.FindFirst<Assets::Scripts::Controllers::UIController>(true);
    const BaseUIPanelController* panel = ui ? ui->CurrentMainPanel() : nullptr;
    const PanelTypeEnum shown = panel ? panel->PanelType() : PanelTypeEnum::Default;
    if (shown != shown_) {
        shown_ = shown;
        std::string line = "screen " + std::string(Assets::Scripts::Enum::NameOf(shown));
        if (shown == PanelTypeEnum::Game) line += " (" + std::string(Assets::Scripts::Enum::NameOf(game_.CurrentLevelManager())) + ")";
        Print(line);
    }
    // The first round seen only sets the starting point; 0, 1, 2 leaves rounds_ at 1.
    if (game_.CurrentRound() != round_) {
        if (round_ != 0) ++rounds_;
        round_ = game_.CurrentRound();
    }
    // Joining the open panels into one string makes a panel that stays open report once. When they
    // close, the empty string is stored, so the next opening reports again.
    std::string panels;
    for (PanelTypeEnum type : {PanelTypeEnum::Win, PanelTypeEnum::Loose, PanelTypeEnum::Interstitial, PanelTypeEnum::Results})
        if (OpenPanel(scene_, type)) panels += std::string(Assets::Scripts::Enum::NameOf(type));
    if (panels != lastPanels_) {
        // A win is printed as round_ - 1 because the round number is taken to have moved on by
        // then; on a loss it is printed as it stands.
        if (panels.find("Win") != std::string::npos) Print("round " + std::to_string(round_ - 1) + " won");
        if (panels.find("Loose") != std::string::npos) Print("round " + std::to_string(round_) + " lost");
        if (panels.find("Interstitial") != std::string::npos) Print("battle won");
        if (panels.find("Results") != std::string::npos) PrintSpeeds();
        lastPanels_ = panels;
    }
}

// The round speeds and the battle average the results screen shows, in letters per second.
void Autoplayer::PrintSpeeds() {
    const auto* recorder = scene_.FindFirst<Assets::Scripts::ResultRecorder>(true);
    if (!recorder) return;
    using Assets::Scripts::Helpers::NumberText;
    using Assets::Scripts::Helpers::RoundHalfEven;
    const auto& speeds = recorder->TypeSpeeds();
    for (std::size_t i = 0; i < speeds.size(); ++i)
        Print("round " + std::to_string(i + 1) + " speed " + NumberText(RoundHalfEven(speeds[i])) + " letters/s");
    Print("battle average " + NumberText(RoundHalfEven(recorder->AverageSpeed())) + " letters/s");
}

void Autoplayer::Print(const std::string& line) {
    std::fprintf(out_, "[frame %d] %s\n", scene_.time().FrameCount(), line.c_str());
    // Flushed per line so that progress shows at once even when out_ is a pipe or a file.
    std::fflush(out_);
}

}  // namespace App
