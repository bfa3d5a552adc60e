/*
 * Adds sounds, haptics, texts and small motions to a scene whose panels, managers and rewards
 * already exist. The blocks follow one pattern: add a service component, name the invokers whose
 * events it listens to, then say which event triggers what on which object. Most services sit on
 * one "Feedback" object; the win texts sit on the win panel itself. A block whose sources are
 * absent is skipped and leaves its pointer in the result null, so callers must test a pointer
 * before using it.
 */
#include "App/FeedbackAssembly.h"

#include <string>

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/PanelsAssembly.h"
#include "App/RewardsAssembly.h"
#include "App/ServicesAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/Helpers/ChestRoom/ChestRoomService.h"
#include "Scripts/Helpers/Feedbacks/DecorationMover.h"
#include "Scripts/Helpers/Feedbacks/FeedbackService.h"
#include "Scripts/Helpers/Feedbacks/InputVibrations.h"
#include "Scripts/Helpers/ObjectServices/TransactionHandler.h"
#include "Scripts/Helpers/TextServices/MessageRenovator.h"
#include "Scripts/Helpers/TextServices/TextRenovatorDI.h"
#include "Scripts/Managers/BattleWinManager.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Managers/GameManager.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using namespace Assets::Scripts::Helpers;
using Enum::LevelManagerEvents;

// White text over the dark veil of a pop-up keeps its contrast with a 2 px outline (LOOK).
constexpr float kBody = 24;

// Collects the managers of the typing modes in the order of `LevelManagers`. A mode with no table
// entry, or with an entry whose manager is null, is left out: three listed modes of which one was
// not built give two elements. Without a game manager the list is empty.
std::vector<Engine::Ref<Engine::Component>> ModeManagers(const GameFlowObjects& flow) {
    std::vector<Engine::Ref<Engine::Component>> modes;
    if (!flow.gameManager) return modes;
    for (Enum::LevelManagerEnum mode : flow.gameManager->LevelManagers)
        if (const auto* entry = flow.gameManager->_stateManagers.Item(mode); entry && entry->Manager) modes.emplace_back(entry->Manager);
    return modes;
}

// A line in the strip above the panel's card (whose top is 64 px down), left of the coin counter.
Engine::Label& VeilText(Engine::Scene& scene, Engine::GameObject& parent, const char* name, float left, float width) {
    auto& go = scene.CreateObject(name, &parent.transform());
    auto& rect = go.AddComponent<Engine::RectTransform>();
    // Anchors and pivot all at the top left make the position below an offset from the parent's
    // top left corner. With y at -16 and a height of 40 the line covers 16 to 56 px down, which
    // leaves 8 px free above the card.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.anchoredPosition = {left, -16};
    rect.sizeDelta = {width, 40};
    auto& label = go.AddComponent<Engine::Label>();
    label.fontSize = kBody;
    label.bold = true;
    label.outline = true;
    label.alignment = Engine::TextAlignment::Left;
    return label;
}

}  // namespace

FeedbackObjects AssembleFeedback(Engine::Scene& scene, GameServices& services, const ServicesObjects& serviceObjects,
                                 const PanelsObjects& panels, const GameFlowObjects& flow, const RewardsObjects& rewards,
                                 const std::vector<Engine::Label*>& coinLabels) {
    FeedbackObjects out;
    auto& root = scene.CreateObject("Feedback");
    // Borrowed pointer: the channel stays with the economy content. It is null when there is no
    // economy or no channel, and then both coin services are skipped.
    Data::CurrencyTransaction* coins = services.economy ? services.economy->CurrencyTransaction.get() : nullptr;

    // --- Coins: every counter shows the balance the coin channel announces; a change plays the coin sound ----
    if (coins) {
        auto& counters = root.AddComponent<TextServices::TextRenovatorDI>();
        counters._invokers = {coins};
        TextServices::TextRenovatorBucketDI entry;
        entry.SetKey(Enum::InteractionEvents::OnCoinResourceUpdated);
        // Null labels are dropped here, so the caller can pass the counters of screens that were
        // not built.
        for (Engine::Label* label : coinLabels)
            if (label) entry.LabelTexts.emplace_back(label);
        // The library receives a copy, so the entry must be complete by now. Labels that come
        // later have to be added through `Content()`, as AssembleGame does for the shop and store
        // counters.
        counters._serviceLibrary.Content().push_back(entry);
        out.coinCounters = &counters;

        auto& sound = root.AddComponent<ObjectServices::TransactionHandler>();
        sound._invokers = {coins};
        sound._audioManager = serviceObjects.audio;
        out.coinSound = &sound;
    }

    // --- The win panel: which round was won and how many players are left --------------------------------------
    if (panels.winPanel && flow.gameManager) {
        auto& panel = panels.winPanel->gameObject();
        auto& texts = panel.AddComponent<TextServices::MessageRenovator>();
        texts._invokers = {Engine::Ref<Engine::Component>(flow.gameManager)};
        TextServices::MessageRenovatorBucket entry;
        entry.SetKey(Enum::GameManagerEvents::OnLevelLoaded);
        // The two labels share one line without overlapping: the round text runs from 24 to 216
        // px, the players text starts at 232 and ends at 792. Both are children of the panel, so
        // they show and hide with it.
        entry.Whriters = {{&VeilText(scene, panel, "RoundText", 24, 192), 0}, {&VeilText(scene, panel, "PlayersLeftText", 232, 560), 1}};
        texts._serviceLibrary.Content().push_back(entry);
        out.winTexts = &texts;
    }

    // --- Typing: a mistake buzzes and sounds wrong, a finished text buzzes for success ------------------------
    {
        // This block has no condition: the component exists even when no mode was built, and then
        // its invoker list is simply empty.
        auto& vibrations = root.AddComponent<Feedbacks::InputVibrations>();
        // The typing events are taken from the mode managers, not from the game manager, so the
        // modes must have been assembled before this runs.
        vibrations._invokers = ModeManagers(flow);
        vibrations._audioManager = serviceObjects.audio;
        Feedbacks::InputVibrationBucket mistake;
        mistake.SetKey(Enum::InputEvent::OnInputRejected);
        mistake.HapticType = Engine::HapticType::Failure;
        mistake.PlayWrondSound = true;
        Feedbacks::InputVibrationBucket done;
        done.SetKey(Enum::InputEvent::OnSequenceCompleted);
        done.HapticType = Engine::HapticType::Success;
        // Assignment replaces the whole content with these two entries. Only the mistake asks for
        // the wrong-input sound; the finished text keeps that flag's default.
        vibrations._serviceLibrary.Content() = {mistake, done};
        out.inputVibrations = &vibrations;
    }

    // --- Main menu: the Play button punches once the menu is up ------------------------------------------------
    auto* mainPanel = panels.uiController ? dynamic_cast<Controllers::MainUIPanelController*>(panels.uiController->_startPanel) : nullptr;
    // The cast above gives null when there is no UI controller, no start panel, or a start panel
    // of another type. Each of these skips the punch, as does a main panel without its button.
    if (flow.mainMenu && mainPanel && mainPanel->_prepareGameButton) {
        auto& punch = root.AddComponent<Feedbacks::FeedbackService>();
        punch._invokers = {Engine::Ref<Engine::Component>(flow.mainMenu)};
        Feedbacks::FeedbackBucket entry;
        entry.SetKey(LevelManagerEvents::OnStartStateLoaded);
        entry.Type = Feedbacks::FeedbackType::DoPunchScale;
        entry.FeedbackObject = &mainPanel->_prepareGameButton->transform();
        entry.Duration = 0.5f;
        // The z part is 0, so the punch acts on the button's width and height alone.
        entry.Punch = {0.12f, 0.12f, 0};
        punch._serviceLibrary.Content().push_back(entry);
        out.playPunch = &punch;
    }

    // --- Settings: a switch shakes when the player flips it ---------------------------------------------------
    if (flow.mainMenu && panels.uiController) {
        for (Controllers::BaseUIPanelController* panel : panels.uiController->_uiPanels) {
            // The cast doubles as the search: it is null for a panel of another type and for a
            // null entry, and both are passed over.
            auto* settings = dynamic_cast<Controllers::SettingsUIPanelController*>(panel);
            if (!settings) continue;
            auto& shake = root.AddComponent<Feedbacks::FeedbackSelectableServiceToggle>();
            shake._invokers = {Engine::Ref<Engine::Component>(flow.mainMenu)};
            shake._invokingEvents = {LevelManagerEvents::OnStateCreated};
            // A switch the panel does not have is left out; the others still get their shake.
            for (Engine::Toggle* toggle : {settings->_soundsToggle, settings->_musicToggle, settings->_vibrationToggle})
                if (toggle) shake._container.push_back(toggle);
            shake._properties.SetKey(Feedbacks::SelectableType::Toggle);
            shake._properties.Duration = 0.3f;
            shake._properties.Strenght = 0.08f;
            out.settingsShake = &shake;
            // The first settings panel ends the search, so one shake component at most is made and
            // `settingsShake` is unambiguous.
            break;
        }
    }

    // --- Chest room: the closed chests wobble while it is open; a chest's coins pop at the counter -------------
    if (flow.battleWin && rewards.chestRoom && rewards.chestRoom->_container) {
        auto& wobble = root.AddComponent<Feedbacks::GroupableFeedbackService>();
        wobble._invokers = {Engine::Ref<Engine::Component>(flow.battleWin)};
        // The two event lists form a pair: the wobble starts when the state is set up and ends
        // when it closes. Changing one without the other would break that span.
        wobble._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        wobble._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        // The service is given the chests' common parent, not a list of chests, so this code needs
        // no knowledge of how many there are.
        wobble._container = &rewards.chestRoom->_container->transform();
        out.chestWobble = &wobble;
    }
    // Checked apart from the wobble because it needs the counter and not the container; either
    // effect can exist without the other. The counter label must have a parent, since that parent
    // is the pill the coin flies to.
    if (flow.battleWin && rewards.chestRoomCoinCounter) {
        // The coin flies on the screen from the chest that gave it to the counter's pill, then goes.
        Engine::GameObject& pill = rewards.chestRoomCoinCounter->transform().parent()->gameObject();
        auto& coin = scene.CreateObject("FlyingCoin", &pill.transform());
        auto& rect = coin.AddComponent<Engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        // Measured from the pill's bottom left corner with the pivot at the coin's own bottom
        // left. The coin is 40 px high and starts 44 px below, so its top edge lies 4 px under the
        // pill.
        rect.anchoredPosition = {12, -44};
        rect.sizeDelta = {40, 40};
        coin.AddComponent<Engine::Label>().SetText("\U0001FA99");
        // Hidden until a chest calls for it. The mover is added to the root and not to the coin,
        // so switching the coin off does not switch the mover off.
        coin.SetActive(false);
        auto& mover = root.AddComponent<Feedbacks::DecorationMover>();
        mover._invokers = {Engine::Ref<Engine::Component>(flow.battleWin)};
        mover._invokingEvents = {Enum::FeedbackEvents::OnFeedbackRequired};
        mover._decoration = &coin.transform();
        // The pill is both the coin's parent and its goal, so the flight ends at the counter
        // wherever the layout puts it.
        mover._finishTransform = &pill.transform();
        out.chestCoin = &mover;
    }
    return out;
}

}  // namespace App
