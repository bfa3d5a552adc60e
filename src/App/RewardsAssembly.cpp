/*
 * Fills the win panel and the chest room, which AssemblePanels leaves bare, with cards, pictures,
 * buttons and the components that run them. AssembleRewards is the entry: it makes one Builder and
 * passes each panel to its own build function, then adds the coin pill. Both functions work in the
 * same order: read the JSON content, create the visible objects, collect them in a container or
 * library, and only then wire the components that use it. Those components get their events from
 * the objects in GameFlowObjects, so the game flow must be assembled first. RewardsObjects carries
 * the finished pieces back to the caller.
 */
#include "App/RewardsAssembly.h"

#include <cmath>
#include <string>
#include <string_view>

#include "App/CoinCounter.h"
#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/LocalizedLabels.h"
#include "App/PanelLook.h"
#include "App/PanelsAssembly.h"
#include "App/ServicesAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/BonusRoulette.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/Helpers/ChestRoom/ChestKeyService.h"
#include "Scripts/Helpers/ChestRoom/ChestRoomService.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/Helpers/DataServices/RewardsContent.h"
#include "Scripts/Helpers/StatServices/BattleProgressServices.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Managers/BattleWinManager.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Engine::Vector2;
using Enum::LevelManagerEvents;

// The look (LOOK.md) and the card builder are the other panels' (App/PanelLook.h); the reward panels add
// pictures, captions by their top edge, buttons with captions over part of their width, and a veiled card.
using namespace PanelLook::Look;
// Anchor at the middle of the parent's top edge. Heights grow upwards, so a distance down from the
// top is passed as a negative y.
constexpr Vector2 kTop{0.5f, 1};

// Text, Caption, Button and Card here hide every overload of the same name in the shared builder,
// so the base versions must be called through Base. Child, Place, Stretch, Style, At and Veil are
// still the shared ones.
struct Builder : PanelLook::Builder {
    using Base = PanelLook::Builder;

    // Creates a bare label: no text is set, nothing is registered for translation and no rectangle
    // is given. The caller has to follow up with Stretch, Place or Span.
    Engine::Label& Text(Engine::GameObject& parent, std::string name, float size, Engine::Color color, bool bold = false) {
        auto& label = Child(parent, std::move(name)).AddComponent<Engine::Label>();
        return Style(label, size, color, bold);
    }
    // A localized caption in a rectangle of its own at the top centre of `parent`.
    Engine::Label& Caption(Engine::GameObject& parent, std::string_view key, float top, Vector2 size, float fontSize,
                           Engine::Color color, bool bold = false) {
        // Callers give `top` as a positive distance down; the minus sign turns it into the anchor
        // offset.
        return Base::Text(parent, key, kTop, {0, -top}, size, fontSize, color, bold);
    }
    // An empty sprite gives a plain shape in `color`, which is how the links, sections and key
    // slots are drawn. The image is returned so that the caller can round its corners or keep its
    // address.
    Engine::Image& Picture(Engine::GameObject& go, Engine::Sprite sprite, Engine::Color color = Engine::Color::White()) {
        auto& image = go.AddComponent<Engine::Image>();
        image.sprite = std::move(sprite);
        image.color = color;
        return image;
    }
    // A button by its top edge's centre: x from the card's centre, top from the card's top.
    // Return presses a Submit button, Escape a Cancel one.
    Engine::Button& Button(Engine::GameObject& card, std::string name, float x, float top, Vector2 size, bool primary,
                           Engine::ButtonRole role = Engine::ButtonRole::Normal) {
        // No caption key is passed on; callers add captions with ButtonCaption, which lets one
        // button carry a fixed text and a figure side by side.
        return At(Base::Button(card, std::move(name), {}, primary ? PanelLook::ButtonLook::Primary : PanelLook::ButtonLook::Secondary, role),
                  x, top, size.x, size.y);
    }
    // A caption inside a button, covering `from`..`to` of its width.
    Engine::Label& ButtonCaption(Engine::Button& button, std::string_view key, float from, float to, float fontSize) {
        // With an empty key the label is named "Amount" and stays out of the localized labels, so
        // a change of language does not concern it and its owner can write a number there.
        Engine::Label& label = Text(button.gameObject(), key.empty() ? "Amount" : std::string(key), fontSize, kInk, true);
        Span(label.gameObject(), from, to);
        if (!key.empty()) labels->Add(label, key);
        return label;
    }
    // The anchors are fractions of the parent's width, and the negative size trims the result by
    // 16 px across and 8 px in height. On the 480 px Stop button, 0 to 0.72 covers 345.6 px,
    // leaving a label 329.6 px wide.
    static void Span(Engine::GameObject& go, float from, float to) {
        auto& rect = go.AddComponent<Engine::RectTransform>();
        rect.anchorMin = {from, 0};
        rect.anchorMax = {to, 1};
        rect.sizeDelta = {-16, -8};
    }
    // A centred card over a veil that keeps the world visible behind.
    Engine::GameObject& Card(Engine::GameObject& panel, Vector2 size) {
        Veil(panel);
        return Base::Card(panel, size);
    }
};

Helpers::DataServices::RouletteContent LoadRoulette(const GameServices& services) {
    return Helpers::DataServices::LoadRouletteContent(services.assetsDir / "Roulette.json");
}

// Lays the card out from top to bottom at fixed offsets: the arc takes 176 to 376, the Stop button
// 400 to 480 and the two lower buttons start at 496. Changing one height means moving what stands
// below it.
void BuildWinPanel(Builder& b, GameServices& services, const EconomyObjects& economy, const ServicesObjects& serviceObjects,
                   Controllers::WinUIPanelController& panel, const GameFlowObjects& flow, RewardsObjects& out) {
    const auto content = LoadRoulette(services);
    auto& card = b.Card(panel.gameObject(), {800, 592});
    b.Caption(card, "WinScreen.Title", kPad, {736, 48}, kHeading, kSuccess, true);
    b.Caption(card, "WinScreen.Hint", 88, {736, 32}, kSmall, kInkSoft);

    // The battle's gift chain: a link per round, lit as rounds are won, and the gift at its end.
    auto& chainRow = b.Child(card, "GiftChain");
    Builder::Place(chainRow, kTop, {0, -128}, {736, 40});
    auto& links = chainRow.AddComponent<UIElements::GiftContainer>();
    // One link more than there are rounds, the last being the gift. Without a game manager the
    // count is 0 and the row stays empty.
    const int linkCount = flow.gameManager ? flow.gameManager->_roundCount + 1 : 0;
    for (int i = 0; i < linkCount; ++i) {
        auto& go = b.Child(chainRow, "Link" + std::to_string(i));
        // Centres the row whatever its length, at 56 px a step. Four links stand at -84, -28, 28
        // and 84, with 16 px between the 40 px circles.
        Builder::Place(go, {0.5f, 0.5f}, {(static_cast<float>(i) - static_cast<float>(linkCount - 1) / 2) * 56, 0}, {40, 40});
        auto& link = go.AddComponent<UIElements::DisplayableGiftLink>();
        link._cellImage = &b.Picture(go, {}, kSecondary);
        link._cellImage->cornerRadius = 20;
        // Inset by 8 px on each side, the lit part is 24 px wide, so the radius of 12 below makes
        // it a circle within the 40 px one.
        auto& lit = b.Child(go, "Lit");
        Builder::Stretch(lit, 8);
        link.Selectable = &go.AddComponent<Engine::Toggle>();
        // Shows progress; not for tapping. Switched off rather than made non-interactable, which would draw the
        // lit link in the greyed look of a disabled control.
        link.Selectable->SetEnabled(false);
        link.Selectable->graphic = &b.Picture(lit, {}, kSuccess);
        link.Selectable->graphic->cornerRadius = 12;
        // The container's order is the order of the links from left to right, so the gift's link
        // comes last.
        links.Elements.push_back(&link);
    }
    auto& chain = chainRow.AddComponent<Helpers::GiftChainService>();
    chain._invokers = {Engine::Ref<Engine::Component>(flow.gameManager)};
    chain._container = &links;
    chain._giftSprite = {"gift", {40, 40}};
    chain._initializingEvents = {Enum::GameManagerEvents::OnGameInitialized};
    chain._invokingEvents = {Enum::GameManagerEvents::OnLevelComplete, Enum::GameManagerEvents::OnBattleComplete,
                             Enum::GameManagerEvents::OnBattleStarted};
    out.giftChain = &chain;

    // The arc: the sections stand on a circle around the cursor's pivot, each where the cursor points at it.
    auto& arc = b.Child(card, "Roulette");
    Builder::Place(arc, kTop, {0, -176}, {736, 200});
    constexpr float kRadius = 168;
    auto& view = arc.AddComponent<Controllers::RouletteViewUI>();
    // Pairs each cell on screen with its ratio; it is filled in the loop below and handed to the
    // roulette afterwards.
    Data::RouletteViewLibrary sections;
    int index = 0;
    for (const auto& section : content.Sections) {
        auto& go = b.Child(arc, "Section" + std::to_string(index));
        const float radians = section.ZAngle * 3.14159265f / 180.0f;
        // Angle 0 is straight above the pivot and positive angles lie to the left, as a
        // counter-clockwise turn goes. The 24 px is half the section's height, which puts its
        // centre rather than its foot on the circle. At 0 degrees the foot is at y 144 and the
        // centre at 168; at 90 degrees x is -168.
        Builder::Place(go, {0.5f, 0}, {-kRadius * std::sin(radians), kRadius * std::cos(radians) - 24}, {80, 48});
        b.Picture(go, {}, index % 2 == 0 ? kSecondary : kPrimary).cornerRadius = 8;
        auto& cell = go.AddComponent<UIElements::DisplayableRouletteCell>();
        cell.ZAngle = section.ZAngle;
        cell.InintialAngle = section.InintialAngle;
        cell.FinalAngle = section.FinalAngle;
        cell.RatioView = &b.Text(go, "Ratio", kBody, kInk, true);
        Builder::Stretch(cell.RatioView->gameObject(), 8);
        Data::PresentBucket bucket;
        // The cell's address is the key, so the cell object has to live as long as the library is
        // in use.
        bucket.SetKey(&cell);
        bucket.Ratio = section.Ratio;
        sections.Content().push_back(bucket);
        ++index;
    }
    // Its foot stands at the circle's centre. At 120 px it ends 24 px short of a section straight
    // above, which begins at 144.
    auto& cursor = b.Child(arc, "Cursor");
    Builder::Place(cursor, {0.5f, 0}, {}, {16, 120});
    b.Picture(cursor, {}, kInk).cornerRadius = 8;
    cursor.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0};  // turns about its foot

    view._cursor = &cursor.transform();
    view._adsManager = serviceObjects.ads;
    // Return takes the free reward; the video is the player's deliberate choice.
    view._stopBtn = &b.Button(card, "Stop", 0, 400, {480, 80}, true);
    b.ButtonCaption(*view._stopBtn, "WinScreen.Multiply", 0, 0.72f, kBody);
    // The right-hand 28% of the button holds the figure, which the roulette view writes through
    // this pointer.
    view._stopBtnText = &b.ButtonCaption(*view._stopBtn, "", 0.72f, 1, kHeading);
    view._skipBtn = &b.Button(card, "Skip", -144, 496, {272, kButtonHeight}, false, Engine::ButtonRole::Submit);
    b.ButtonCaption(*view._skipBtn, "WinScreen.Take", 0, 0.6f, kBody);
    view._skipBtnText = &b.ButtonCaption(*view._skipBtn, "", 0.6f, 1, kBody);

    panel._menuButton = &b.Button(card, "Menu", 144, 496, {272, kButtonHeight}, false, Engine::ButtonRole::Cancel);
    b.ButtonCaption(*panel._menuButton, "WinScreen.Menu", 0, 1, kBody);
    panel._rouletteViewUI = &view;

    // Set up last because it needs the view and the completed sections. `services.economy` is
    // dereferenced here, so it must exist before the win panel is built; the transaction stays
    // owned by it.
    auto& bonus = arc.AddComponent<BonusRoulette>();
    bonus._invokers = {Engine::Ref<Engine::Component>(flow.transition)};
    bonus._rouletteView = &view;
    bonus._transaction = services.economy->CurrencyTransaction.get();
    bonus._buckets = sections;
    bonus._rouletteRates = content.Gains;
    bonus._dataManager = economy.dataManager;
    out.roulette = &view;
    out.bonus = &bonus;
}

// The key row and the chest grid each get their own container and service, both fed by the battle
// win object. The three buttons at the bottom are shared: the panel and the chest service hold
// pointers to the same objects.
void BuildChestRoom(Builder& b, GameServices& services, const ServicesObjects& serviceObjects,
                    Controllers::BattleWinUIController& panel, const GameFlowObjects& flow, RewardsObjects& out) {
    const auto content = Helpers::DataServices::LoadChestContent(services.assetsDir / "Chests.json");
    auto& card = b.Card(panel.gameObject(), {880, 600});
    b.Caption(card, "ChestRoom.Title", kPad, {816, 48}, kHeading, kInk, true);
    b.Caption(card, "ChestRoom.Hint", 88, {816, 32}, kSmall, kInkSoft);

    // Left column: the hero on offer, then the keys.
    auto& left = b.Child(card, "Offer");
    Builder::Place(left, kTop, {-272, -136}, {272, 368});
    b.Caption(left, "ChestRoom.Prize", 0, {272, 32}, kSmall, kInkSoft);
    auto& prizeFrame = b.Child(left, "Prize");
    Builder::Place(prizeFrame, kTop, {0, -48}, {160, 160});
    auto& prize = prizeFrame.AddComponent<UIElements::DisplayableChestPrizeCell>();
    auto& prizePicture = b.Child(prizeFrame, "Picture");
    Builder::Place(prizePicture, {0.5f, 0.5f}, {}, {112, 112});
    prize._cellImage = &b.Picture(prizePicture, {}, kSecondary);  // the colour shows only without a picture
    prize._cellImage->cornerRadius = 16;

    auto& keyRow = b.Child(left, "Keys");
    Builder::Place(keyRow, kTop, {0, -240}, {272, 64});
    auto& keys = keyRow.AddComponent<UIElements::ChestKeyUIContainer>();
    for (int i = 0; i < 3; ++i) {
        auto& slot = b.Child(keyRow, "Key" + std::to_string(i));
        // Keys stand at -80, 0 and 80, the middle one centred in the row.
        Builder::Place(slot, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 80, 0}, {64, 64});
        b.Picture(slot, {}, kSecondary).cornerRadius = 16;
        auto& key = slot.AddComponent<UIElements::DisplayableChestKeyCell>();
        auto& lit = b.Child(slot, "Key");
        Builder::Stretch(lit, 8);
        key._cellImage = &b.Picture(lit, {"key", {48, 48}}, kPrimary);
        key.Selectable = &slot.AddComponent<Engine::Toggle>();
        key.Selectable->SetEnabled(false);  // keys are spent by the chests, not tapped (and not greyed either)
        key.Selectable->graphic = key._cellImage;
        slot.SetActive(false);
        keys.Elements.push_back(&key);
    }

    // Right: three rows of three chests.
    auto& grid = b.Child(card, "Chests");
    Builder::Place(grid, kTop, {136, -136}, {368, 368});
    auto& chests = grid.AddComponent<UIElements::ChestRoomUIContainer>();
    for (int i = 0; i < 9; ++i) {
        auto& go = b.Child(grid, "Chest" + std::to_string(i));
        // The remainder gives the column and the whole division the row, counted from the grid's
        // top left corner. Chest 5 is in column 2 of row 1, at x 256 and y -128. Three 112 px
        // chests with two 16 px gaps fill the 368 px exactly.
        Builder::Place(go, {0, 1}, {static_cast<float>(i % 3) * 128, -static_cast<float>(i / 3) * 128}, {112, 112});
        b.Picture(go, {"chest_closed", {112, 112}});
        auto& chest = go.AddComponent<UIElements::DisplayableChestRoomCell>();
        auto& inside = b.Child(go, "Inside");
        Builder::Place(inside, {0.5f, 0.5f}, {}, {112, 112});
        chest._cellImage = &b.Picture(inside, {});
        chest._text = &b.Text(go, "Amount", kBody, kInk);
        Builder::Place(chest._text->gameObject(), {0.5f, 0}, {0, 4}, {112, 32});
        // The amount starts hidden, so a closed chest shows no label.
        chest._text->gameObject().SetActive(false);
        chest.Selectable = &go.AddComponent<Engine::Toggle>();
        chest.Selectable->graphic = chest._cellImage;  // what it held shows once it is open
        chests.Elements.push_back(&chest);
    }

    // The ways out, at the bottom: only one of key video and continue shows at a time.
    auto* keyVideo = &b.Button(card, "MoreKeys", -160, 512, {400, kButtonHeight}, true, Engine::ButtonRole::Submit);
    b.ButtonCaption(*keyVideo, "ChestRoom.MoreKeys", 0, 1, kBody);
    auto* continueButton = &b.Button(card, "Continue", -160, 512, {400, kButtonHeight}, true, Engine::ButtonRole::Submit);
    b.ButtonCaption(*continueButton, "ChestRoom.Continue", 0, 1, kBody);
    auto* noThanks = &b.Button(card, "NoThanks", 240, 512, {272, kButtonHeight}, false, Engine::ButtonRole::Cancel);
    b.ButtonCaption(*noThanks, "ChestRoom.NoThanks", 0, 1, kBody);
    // All three start hidden, since the two on the left share one rectangle and would cover each
    // other.
    for (Engine::Button* button : {keyVideo, continueButton, noThanks}) button->gameObject().SetActive(false);
    panel._skipChestsButton = noThanks;
    panel._getKeysButton = keyVideo;
    panel._continueButton = continueButton;

    auto& keyService = keyRow.AddComponent<Helpers::ChestKeyService>();
    keyService._invokers = {Engine::Ref<Engine::Component>(flow.battleWin)};
    keyService._container = &keys;

    // Wired after the chests, the prize cell and the buttons exist, as it points to all of them.
    // The three event lists separate setting up, running and closing the room.
    auto& room = grid.AddComponent<Helpers::ChestRoomService>();
    room._invokers = {Engine::Ref<Engine::Component>(flow.battleWin)};
    room._initializingEvents = {LevelManagerEvents::OnStateCreated};
    room._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    room._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
    room._container = &chests;
    room._adsManager = serviceObjects.ads;
    room._previewImage = &prize;
    room._keyRequireButton = keyVideo;
    room._noThanksButton = noThanks;
    room._continueButton = continueButton;
    room._serviceLibrary = content.Chests;
    room._audioManager = serviceObjects.audio;
    room._heroIconSize = content.HeroIconSize;
    out.chestRoom = &room;
    out.keys = &keyService;
}

}  // namespace

// Call it after AssemblePanels and the game flow assembly. A panel pointer that is null is skipped
// together with its coin pill, and the matching fields of the result are left untouched.
RewardsObjects AssembleRewards(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                               const ServicesObjects& serviceObjects, const PanelsObjects& panels, const GameFlowObjects& flow) {
    // The inner braces initialise the shared builder that this one derives from.
    Builder b{{scene, serviceObjects.captions}};
    RewardsObjects out;
    if (panels.winPanel) {
        BuildWinPanel(b, services, economy, serviceObjects, *panels.winPanel, flow, out);
        // The pill hangs on the panel itself, not on the card, and is added after the card and its
        // veil.
        out.winCoinCounter = &AddCoinPill(scene, panels.winPanel->gameObject());
    }
    if (panels.chestRoomPanel) {
        BuildChestRoom(b, services, serviceObjects, *panels.chestRoomPanel, flow, out);
        out.chestRoomCoinCounter = &AddCoinPill(scene, panels.chestRoomPanel->gameObject());
    }
    return out;
}

}  // namespace App
