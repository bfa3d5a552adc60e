/*
 * Builds the whole game scene and presents it to the run loop. AssembleGame calls the assemblies
 * in dependency order and passes each result to the later ones that need it; the flow it returns
 * is what a run keeps. GameRun holds the services and that flow, and its other methods rely on
 * Assemble having filled them. RunGame chooses between a sample and the game, while RunGuarded
 * turns an escaping exception into an exit code.
 */
#include "App/GameApp.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Helpers/TextServices/TextRenovatorDI.h"
#include "Scripts/Managers/ExtraStates.h"
#include "App/Autoplay.h"
#include "App/DisplayAssembly.h"
#include "App/EconomyAssembly.h"
#include "App/FeedbackAssembly.h"
#include "App/LeaderboardAssembly.h"
#include "App/PanelsAssembly.h"
#include "App/PlatformAssembly.h"
#include "App/Samples/Samples.h"
#include "App/RewardsAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/ShopAssembly.h"
#include "App/SidePanelsAssembly.h"
#include "App/StageAssembly.h"
#include "App/StorageAssembly.h"
#include "App/TypingAssembly.h"
#include "App/TypingUiAssembly.h"

namespace App {

GameFlowObjects AssembleGame(Engine::Scene& scene, GameServices& services, const ModeAssembler& modes) {
    // One call per screen or mode, each in its own file under src/App/. Services first, then the scene.
    AssembleStorage(services);
    // From here on the order follows the arguments: a result such as `economy` or `panels` must
    // exist before the first call that takes it. Moving a call up usually means its inputs are not
    // there yet.
    AssembleAutosave(scene, services);
    AssemblePlatform(scene, services);
    const EconomyObjects economy = AssembleEconomy(scene, services);
    AssembleTyping(scene);
    const ServicesObjects serviceObjects = AssembleServices(scene, services, economy);
    const PanelsObjects panels = AssemblePanels(scene, services, economy, serviceObjects);
    const StageObjects stage = AssembleStage(scene, services, economy);
    // The modes find the painted keyboard, the tap input and the typing strip in GameFlowObjects::typingUi.
    const TypingUiObjects typingUi = AssembleTypingUi(scene, services, serviceObjects);
    GameFlowObjects flow = AssembleGameFlow(scene, services, economy, serviceObjects, panels, modes, typingUi);
    // The stage is built before the flow because it does not need it, so the links between the two
    // can only be made here, once both exist.
    WireStage(stage, flow);
    const LeaderboardObjects leaderboard = AssembleLeaderboard(scene, services, economy, panels, flow, serviceObjects.captions);
    const DisplayObjects display = AssembleDisplay(scene, services, economy, serviceObjects, panels, flow);
    // The results screen asks the leaderboard panel for the place a record would take.
    if (display.resultView) display.resultView->_leaderboard = leaderboard.panel;
    const RewardsObjects rewards = AssembleRewards(scene, services, economy, serviceObjects, panels, flow);
    // Comes after the display and the rewards because it takes their coin counters. Any of the
    // four may be null and is then ignored.
    const FeedbackObjects feedback = AssembleFeedback(scene, services, serviceObjects, panels, flow, rewards,
                     {panels.coinCounter, display.coinCounter, rewards.winCoinCounter, rewards.chestRoomCoinCounter});
    // Built after the feedback, so its two counters could not be in the list above. They are
    // appended to the first library entry, the one AssembleFeedback filled for the coin event;
    // without a coin channel there is no such entry and they are left alone.
    const ShopObjects shop = AssembleShop(scene, services, economy, serviceObjects, panels, flow, stage);
    // The shop and the store show the balance too.
    if (feedback.coinCounters && !feedback.coinCounters->_serviceLibrary.Content().empty())
        for (Engine::Label* label : {shop.shopCoinCounter, shop.storeCoinCounter})
            if (label) feedback.coinCounters->_serviceLibrary.Content().front().LabelTexts.emplace_back(label);
    AssembleSidePanels(scene, services, economy, serviceObjects, panels, flow);
    return flow;
}

// Handlers are tried from top to bottom, so a FatalError prints its own message without the
// "unexpected error" wording. All three handlers fall through to the final return of 1; when
// nothing is thrown, the body's own code is passed on unchanged.
int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const Engine::FatalError& e) {
        std::fprintf(stderr, "typebattle: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "typebattle: stopped by an unexpected error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "typebattle: stopped by an unexpected error of unknown type\n");
    }
    return 1;
}

namespace {

void ReportUnplayableModes(const GameFlowObjects& flow) {
    if (flow.unplayableModes.empty()) return;
    std::string names;
    // The separator goes before every name but the first: two modes A and B become "A, B".
    for (auto mode : flow.unplayableModes) names += (names.empty() ? "" : ", ") + std::string(Assets::Scripts::Enum::NameOf(mode));
    // Not an error of the data: the typing modes of this build are missing, so the menu works but no battle starts.
    std::printf("typebattle: no typing mode is built for %s (GameFlow.json); battles cannot start\n", names.c_str());
}

// The game itself as the run loops see it.
class GameRun final : public RunnableScene {
public:
    explicit GameRun(const Options& options) : assetsDir_(AssetsDir(options)) {}

    void Assemble(Engine::Scene& scene, bool headless) override {
        // These three fields must be set before AssembleGame, which hands `services_` to the
        // assemblies that act on them.
        services_.assetsDir = assetsDir_;
        services_.headless = headless;
        services_.logFile = true;
        flow_ = AssembleGame(scene, services_);
        ReportUnplayableModes(flow_);
    }
    Engine::IApplication* Application() override { return services_.application.get(); }
    void UseAudioDevice(std::unique_ptr<Engine::IAudioOutput> device) override {
        // The order matters twice. The mixer must get the address before the move empties
        // `device`, and it must leave the old output before the assignment below destroys it. The
        // address stays valid because the move changes only the owner.
        services_.audioMixer->SetOutput(device.get());
        services_.audioOutput = std::move(device);
    }
    void StartAutoplay(Engine::Scene& scene, Engine::ScriptedInputSource& input, float charactersPerSecond) override {
        // Without a game manager no autoplayer is made, and the two frame hooks below then do
        // nothing.
        if (!flow_.gameManager) return;
        // The scene reads the same scripted source the autoplayer is given, so what it types
        // arrives as the scene's input.
        scene.input().SetSource(&input);
        autoplayer_ = std::make_unique<Autoplayer>(scene, *flow_.gameManager, input, charactersPerSecond);
    }
    void BeforeFrame(float delta) override {
        if (autoplayer_) autoplayer_->BeforeFrame(delta);
    }
    void AfterFrame() override {
        if (autoplayer_) autoplayer_->AfterFrame();
    }
    // The screen the run reached, with the player's record.
    std::string Summary(Engine::Scene& scene) override {
        // Both parts have a fallback: with no current main panel and no battle text the result is:
        // screen none, "".
        std::string screen = "none";
        if (auto* ui = scene.FindFirst<Assets::Scripts::Controllers::UIController>(true); ui && ui->CurrentMainPanel())
            screen = std::string(Assets::Scripts::Enum::NameOf(ui->CurrentMainPanel()->PanelType()));
        const std::string caption =
            flow_.mainMenu && flow_.mainMenu->_battleText ? flow_.mainMenu->_battleText->text() : std::string();
        return "screen " + screen + ", \"" + caption + "\"";
    }
    void Finish(Engine::Scene& scene) override { QuitGame(scene, services_); }

private:
    std::filesystem::path assetsDir_;
    // Members are destroyed in reverse order: the autoplayer goes first, then the flow's pointers,
    // and the services last, so the autoplayer never outlives what it was built on here.
    GameServices services_;
    GameFlowObjects flow_;
    std::unique_ptr<Autoplayer> autoplayer_;
};

}  // namespace

int RunGame(const Options& options) {
    // A named sample takes over the run before a GameRun is created. Otherwise `game` lives on
    // this stack frame until RunScene returns, and its services with it.
    if (!options.sample.empty()) return RunSample(options);
    GameRun game(options);
    return RunScene(options, game);
}

}  // namespace App
