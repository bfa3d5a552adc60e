#include "App/LeaderboardAssembly.h"

#include <string>
#include <utility>

#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/LocalizedLabels.h"
#include "App/PanelLook.h"
#include "App/PanelsAssembly.h"
#include "Engine/Cloud/BoardStore.h"
#include "Engine/Cloud/EmbeddedCloudService.h"
#include "Engine/Cloud/HttpCloudService.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/UserPaths.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/ProfileWriters.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "Scripts/Helpers/TextServices/CustomInputValidation.h"
#include "Scripts/Managers/CloudManager.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Engine::Color;
using Engine::Vector2;

// The two settings keys read here. A board address switches from the embedded board to the HTTP
// service; the name length feeds NameCap.
constexpr const char* kBoardAddressKey = "boardAddress";
constexpr const char* kNameLengthKey = "playerNameMaxLength";
constexpr const char* kSeedFile = "BoardSeed.json";
constexpr const char* kFlagsFile = "CountryFlags.json";

constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255, alpha};
}
constexpr Color kText = Hex(0x1D3557);
constexpr Color kSecondaryText = Hex(0x457B9D);
constexpr Color kEvenRow = Hex(0xFFFFFF);
constexpr Color kFieldBack = Hex(0xE3F2F9);  // a text field on a white card
constexpr Color kUnevenRow = Hex(0xDCEFF8);  // a pale tint of the secondary button's blue; text stays #1D3557
constexpr Color kWarningText = Hex(0xB3261E);  // the danger red darkened to 6.5:1 on a white card

// Releases the cloud service when the scene is torn down: the HTTP worker must not post to the scene's
// task queue once the scene is gone.
class CloudServiceRelease final : public Engine::Component {
public:
    // Not owned. The services must outlive the scene, since OnDestroy still reaches through this
    // pointer; null makes the release do nothing.
    GameServices* services = nullptr;
    void OnDestroy() override {
        if (services) services->cloud.reset();
    }
};

// Tells the player, by the name field and on the leaderboard, that the board refused the name and how long a
// name it takes; while it does, the note stands in place of the field's caption. In the current language.
class NameRefusalNotes final : public Engine::Component {
public:
    Managers::CloudManager* cloud = nullptr;
    LocalizedLabels* captions = nullptr;
    Engine::Label* nameCaption = nullptr;
    Engine::Label* nameNote = nullptr;
    Engine::Label* boardNote = nullptr;

    void Awake() override {
        if (cloud) refusal_ = cloud->NameRefusalChanged.Connect([this] { Refresh(); });
        if (captions && captions->manager) language_ = captions->manager->LanguageChanged.Connect([this] { Refresh(); });
    }
    void Start() override { Refresh(); }

    void Refresh() {
        const int limit = cloud ? cloud->RefusedNameLimit() : 0;
        const auto show = [&](Engine::Label* label, std::string_view key) {
            if (!label) return;
            label->gameObject().SetActive(limit > 0);
            if (limit > 0 && captions && captions->table)
                label->SetText(Managers::Localize(*captions->table, key, {std::to_string(limit)}));
        };
        show(nameNote, "Profile.NameTooLong");
        show(boardNote, "Leaderboard.NameRefused");
        if (nameCaption) nameCaption->gameObject().SetActive(limit == 0);
    }

private:
    Engine::Subscription refusal_;
    Engine::Subscription language_;
};

// The longest player name, 16 when there are no settings or the key has no value. The embedded
// board's rules and the input field both call this, so the two limits cannot drift apart.
int NameCap(const GameServices& services) {
    return services.settings ? services.settings->GetInt(kNameLengthKey).value_or(16) : 16;
}

std::unique_ptr<Engine::Cloud::BoardStore> OpenBoard(const std::filesystem::path& file, const Engine::Cloud::BoardRules& rules) {
    try {
        return std::make_unique<Engine::Cloud::BoardStore>(file, rules);
    } catch (const Engine::Cloud::BoardStoreError& e) {
        if (!e.damaged()) {
            // The disk failed, not the board (no space, an I/O error, a read-only folder): the file is kept and
            // read as it is; writing is tried again at the next start.
            Engine::Log::Error(std::string(e.what()) + "; the board is kept and only read this time, the next start tries again");
            try {
                return std::make_unique<Engine::Cloud::BoardStore>(file, rules, true);
            } catch (const Engine::Cloud::BoardStoreError& again) {
                Engine::Log::Error(std::string(again.what()) + "; no leaderboard this time");
                return nullptr;
            }
        }
        // Keep what was there for whoever wants to look at it, and start a board of our own.
        Engine::Log::Error(std::string(e.what()) + "; the file is moved aside and a new board made");
        Engine::MoveFileAside(file);
        Engine::RemoveStaleTemporaries(file);
        try {
            return std::make_unique<Engine::Cloud::BoardStore>(file, rules);
        } catch (const Engine::Cloud::BoardStoreError& again) {
            Engine::Log::Error(again.what());
            return nullptr;
        }
    }
}

void SeedBoard(Engine::Cloud::BoardStore& store, const std::filesystem::path& seed) {
    if (store.readOnly() || store.RecordCount() > 0) return;
    std::string error;
    const std::optional<std::string> text = Engine::ReadWholeFile(seed, &error);
    if (!text) throw Engine::FatalError(seed.string() + ": " + error);
    std::vector<std::string> errors;
    store.ImportRecords(*text, &errors);
    if (!errors.empty()) throw Engine::FatalError(seed.string() + ": " + errors.front());
}

void CreateCloud(Engine::Scene& scene, GameServices& services) {
    if (services.cloud) return;
    std::string address = services.settings ? services.settings->GetString(kBoardAddressKey).value_or("") : "";
    Engine::EnsureDirectory(services.userDataDir);
    if (!address.empty() && !Engine::Cloud::IsBoardAddress(address)) {
        // The address is never logged: it is the player's own text. The game still has its own board.
        Engine::Log::Error("settings " + services.settings->SourceOfString(kBoardAddressKey) + ": \"" +
                           std::string(kBoardAddressKey) +
                           "\" is not an http:// or https:// address; the board of this installation is used");
        address.clear();
    }
    if (!address.empty()) {
        services.cloud = std::make_unique<Engine::Cloud::HttpCloudService>(scene.mainThread(), address,
                                                                           services.userDataDir / kRemoteBoardIdentityFile);
        return;
    }
    Engine::Cloud::BoardRules rules;
    rules.nameMaxCodePoints = NameCap(services);  // the board takes what the name field lets through
    std::unique_ptr<Engine::Cloud::BoardStore> store;
    if (services.dataLock && !services.dataLock->Unwritable().empty()) {
        // A folder the game may not write (already told): the board there is only read, none is made.
        try {
            store = std::make_unique<Engine::Cloud::BoardStore>(services.userDataDir / kBoardFile, rules, true);
        } catch (const Engine::Cloud::BoardStoreError&) {
        }
    } else {
        store = OpenBoard(services.userDataDir / kBoardFile, rules);
    }
    if (!store) return;  // no board this run; the leaderboard stays closed
    SeedBoard(*store, services.assetsDir / kSeedFile);
    services.cloud = std::make_unique<Engine::Cloud::EmbeddedCloudService>(scene.mainThread(), std::move(store),
                                                                           services.userDataDir / kBoardIdentityFile);
}

struct Layout {
    Engine::Scene& scene;
    LocalizedLabels* captions;

    Engine::GameObject& Child(Engine::GameObject& parent, std::string name) {
        return scene.CreateObject(std::move(name), &parent.transform());
    }
    // A rectangle anchored at the parent's top left: `position` from that corner (y down), `size`.
    Engine::RectTransform& Rect(Engine::GameObject& go, Vector2 position, Vector2 size) {
        auto* rect = go.GetComponent<Engine::RectTransform>();
        if (!rect) rect = &go.AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = {position.x, -position.y};
        rect->sizeDelta = size;
        return *rect;
    }
    Engine::Label& Text(Engine::GameObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize, Color color) {
        auto& go = Child(parent, std::move(name));
        Rect(go, position, size);
        auto& label = go.AddComponent<Engine::Label>();
        label.fontSize = fontSize;
        label.color = color;
        return label;
    }
    Engine::Label& Caption(Engine::GameObject& parent, std::string_view key, Vector2 position, Vector2 size, float fontSize, Color color) {
        auto& label = Text(parent, std::string(key), position, size, fontSize, color);
        if (captions) captions->Add(label, key);
        return label;
    }
};

// The panel; its note of a refused name is returned.
Engine::Label& BuildLeaderboardPanel(PanelLook::Builder& b, Layout& l, Controllers::LeaderboardUIController& panel) {
    namespace Look = PanelLook::Look;
    b.Veil(panel.gameObject());  // over a 40% veil when the world stays visible behind

    constexpr float kPad = Look::kPad;
    constexpr float kWidth = 880;
    constexpr float kInner = kWidth - 2 * kPad;
    constexpr float kSpeedWidth = 176;
    auto& card = b.Card(panel.gameObject(), {kWidth, 600});
    b.Text(card, "Leaderboard.Title", {0.5f, 1}, {0, -kPad}, {kInner, 48}, Look::kHeading, Look::kInk, true);
    // The speeds' unit heads their column.
    auto& unit = l.Caption(card, "Units.LettersPerSecond", {kPad + kInner - kSpeedWidth - 16, 80}, {kSpeedWidth, 24}, Look::kSmall, kSecondaryText);
    unit.alignment = Engine::TextAlignment::Right;

    // The rows: a viewport of six and a half rows over a scrolled content of the read's records.
    auto& viewport = l.Child(card, "Viewport");
    auto& viewportRect = l.Rect(viewport, {kPad, 112}, {kInner, 336});
    auto& scroll = viewport.AddComponent<Engine::ScrollArea>();
    scroll.horizontal = false;
    auto& content = l.Child(viewport, "Content");
    auto& contentRect = l.Rect(content, {0, 0}, {kInner, kLeaderboardRowHeight * kLeaderboardRows});
    scroll.viewport = &viewportRect;
    scroll.content = &contentRect;
    panel._content = &contentRect;

    for (int i = 0; i < kLeaderboardRows; ++i) {
        auto& row = l.Child(content, "Row" + std::to_string(i + 1));
        auto& rowRect = l.Rect(row, {0, kLeaderboardRowHeight * static_cast<float>(i)}, {kInner, kLeaderboardRowHeight});
        if (i == 0) panel._uiItemCell = &rowRect;
        auto& item = row.AddComponent<Controllers::LeaderboardUIItem>();
        item._backImage = &row.AddComponent<Engine::Image>();
        item._backImage->color = i % 2 == 0 ? kEvenRow : kUnevenRow;
        item._backImage->cornerRadius = 12;
        l.Text(row, "Place", {16, 12}, {64, 32}, Look::kBody, kSecondaryText).SetText(std::to_string(i + 1));
        item._nameText = &l.Text(row, "Name", {96, 12}, {480, 32}, Look::kBody, kText);
        item._nameText->alignment = Engine::TextAlignment::Left;
        item._typeSpeedText = &l.Text(row, "TypeSpeed", {kInner - kSpeedWidth - 16, 12}, {kSpeedWidth, 32}, Look::kBody, kText);
        item._typeSpeedText->alignment = Engine::TextAlignment::Right;
        panel._leaderBoardItems.push_back(&item);
        row.SetActive(false);  // shown once a read fills it
    }

    // The player's own best, under the rows, while the player has a row; the unit follows the number.
    auto& best = l.Child(card, "YourBest");
    l.Rect(best, {kPad, 472}, {kInner - 256, 32});
    l.Caption(best, "Leaderboard.YourSpeed", {0, 0}, {304, 32}, Look::kBody, kSecondaryText).alignment = Engine::TextAlignment::Right;
    panel._userTypeSpeedText = &l.Text(best, "UserTypeSpeed", {312, 0}, {80, 32}, Look::kBody, kText);
    panel._userTypeSpeedText->alignment = Engine::TextAlignment::Right;
    panel._userTypeSpeedText->bold = true;
    l.Caption(best, "Units.LettersPerSecond", {400, 0}, {160, 32}, Look::kBody, kSecondaryText).alignment = Engine::TextAlignment::Left;
    best.SetActive(false);
    panel._userTypeSpeedLine = &best;
    // Beside the close button: the board's refusal of the player's name, while there is one.
    auto& refusal = l.Text(card, "NameRefused", {kPad, 600 - kPad - Look::kButtonHeight - 4}, {kInner - 240 - kPad, Look::kButtonHeight + 8},
                           Look::kSmall, kWarningText);
    refusal.alignment = Engine::TextAlignment::Left;
    refusal.gameObject().SetActive(false);
    panel._speedSuffix.clear();
    panel._closePanelButton = &PanelLook::Builder::At(
        b.Button(card, "Close", "Leaderboard.Close", PanelLook::ButtonLook::Primary, Engine::ButtonRole::Close), kWidth / 2 - kPad - 120,
        600 - kPad - Look::kButtonHeight, 240);
    panel._evenBackColor = kEvenRow;
    panel._unevenBackColor = kUnevenRow;
    // The player highlight of sprites.json: a #FFB703 outline of 4 px on white.
    panel._userInTopSprite = {"leaderboard_player_row", {kInner, kLeaderboardRowHeight}};
    return refusal;
}

}  // namespace

LeaderboardObjects AssembleLeaderboard(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                       const PanelsObjects& panels, const GameFlowObjects& flow, LocalizedLabels* captions) {
    CreateCloud(scene, services);
    LeaderboardObjects objects;
    Layout l{scene, captions};
    PanelLook::Builder b{scene, captions};

    auto& root = scene.CreateObject("Leaderboard");
    root.AddComponent<CloudServiceRelease>().services = &services;
    objects.cloudManager = &root.AddComponent<Managers::CloudManager>();
    objects.cloudManager->_dataManager = economy.dataManager;
    objects.cloudManager->_cloudService = services.cloud.get();

    // --- The panel -------------------------------------------------------------------------------------------
    Controllers::UIController* ui = panels.uiController;
    auto& panelObject = l.Child(ui ? ui->gameObject() : root, "LeaderboardPanel");
    auto& canvas = panelObject.AddComponent<Engine::Canvas>();
    canvas.SetEnabled(false);
    canvas.sortingOrder = PanelLook::Look::kPanelOrder;
    auto& panel = panelObject.AddComponent<Controllers::LeaderboardUIController>();
    panel._panelCanvas = &canvas;
    panel._panelType = Enum::PanelTypeEnum::Leaderboard;
    panel._panelOpenType = Enum::PanelOpenTypeEnum::Main;
    panel._dataManager = economy.dataManager;
    panel._cloudManager = objects.cloudManager;
    panel._application = services.application.get();
    panel._uiController = ui;
    Engine::Label& boardNote = BuildLeaderboardPanel(b, l, panel);
    objects.panel = &panel;
    if (ui) ui->_uiPanels.push_back(&panel);
    if (flow.gameManager) {
        Managers::UIPanelBucket bucket;
        bucket.SetKey(Enum::PanelTypeEnum::Leaderboard);
        bucket.Name = "Leaderboard";
        bucket.Controller = &panel;
        flow.gameManager->_canvaces.Content().push_back(bucket);
    }

    // --- Name and country, the right column of the settings card ---------------------------------------------
    Engine::GameObject* settingsCard = nullptr;
    if (ui)
        for (Controllers::BaseUIPanelController* p : ui->_uiPanels)
            if (p && p->PanelType() == Enum::PanelTypeEnum::Settings)
                for (Engine::Transform* child : p->transform().children())
                    if (child->gameObject().name == "Card") settingsCard = &child->gameObject();
    auto& profile = l.Child(settingsCard ? *settingsCard : root, "Profile");
    l.Rect(profile, {456, 112}, {392, 312});

    if (!services.nameValidator) services.nameValidator = std::make_unique<Helpers::TextServices::CustomInputValidation>();
    auto& nameCaption = l.Caption(profile, "Profile.Name", {0, 0}, {392, 32}, 24, kSecondaryText);
    nameCaption.alignment = Engine::TextAlignment::Left;
    auto& nameNote = l.Text(profile, "NameTooLong", {0, -10}, {392, 50}, PanelLook::Look::kSmall, kWarningText);
    nameNote.alignment = Engine::TextAlignment::Left;
    nameNote.gameObject().SetActive(false);
    auto& field = l.Child(profile, "NameField");
    l.Rect(field, {0, 40}, {392, 48});
    auto& fieldImage = field.AddComponent<Engine::Image>();
    fieldImage.color = kFieldBack;
    fieldImage.cornerRadius = 8;
    auto& nameField = field.AddComponent<Engine::InputField>();
    nameField.validator = services.nameValidator.get();
    nameField.characterLimit = NameCap(services);
    auto& nameWriter = profile.AddComponent<Controllers::NameWriter>();
    nameWriter._nameField = &nameField;
    nameWriter._cloudManager = objects.cloudManager;
    auto& notes = profile.AddComponent<NameRefusalNotes>();
    notes.cloud = objects.cloudManager;
    notes.captions = captions;
    notes.nameCaption = &nameCaption;
    notes.nameNote = &nameNote;
    notes.boardNote = &boardNote;

    // The note of a player with no country yet stands under the caption, on a line of its own: beside it, the
    // Russian note would have to wrap.
    l.Caption(profile, "Profile.Country", {0, 96}, {300, 28}, 24, kSecondaryText).alignment = Engine::TextAlignment::Left;
    auto& note = l.Caption(profile, "Profile.NoCountry", {0, 124}, {300, 24}, 18, kSecondaryText);
    note.alignment = Engine::TextAlignment::Left;
    note.gameObject().SetActive(false);
    auto& dropdown = l.Child(profile, "CountryFlag");
    l.Rect(dropdown, {320, 96}, {72, 48});
    auto& countryWriter = profile.AddComponent<Controllers::CountryWriter>();
    countryWriter._countryDropdown = &dropdown.AddComponent<Engine::Image>();
    countryWriter._noCountryNote = &note.gameObject();
    auto& grid = l.Child(profile, "Countries");
    l.Rect(grid, {0, 152}, {392, 160});
    auto& group = grid.AddComponent<Engine::ToggleGroup>();
    const auto flags = Helpers::DataServices::JsonReader::FromFile(services.assetsDir / kFlagsFile);
    int index = 0;
    for (const auto& entry : flags.Array("countries")) {
        const auto country = entry.Enum<Enum::CountryType>("country");
        auto& go = l.Child(grid, "Country" + std::string(Enum::NameOf(country)));
        // Eight flags a row, 48x32 with 1 px between them: four rows for the 32 countries.
        l.Rect(go, {static_cast<float>(index % 8) * 49, static_cast<float>(index / 8) * 40}, {48, 32});
        go.AddComponent<Engine::Image>().sprite = {entry.String("flag"), {48, 32}};
        auto& toggle = go.AddComponent<Engine::Toggle>();
        toggle.SetGroup(&group);
        Controllers::CountrySelectableReference reference;
        reference.SetKey(country);
        reference.Name = std::string(Enum::NameOf(country));
        reference._countrySelectable = &toggle;
        countryWriter._toggles.Content().push_back(reference);
        ++index;
    }

    // Both take the record when the main menu is set up, from the conductor that answers the record question.
    countryWriter._invokers.emplace_back(flow.mainMenu);
    countryWriter.SetInitializingEvents({Enum::LevelManagerEvents::OnStateCreated});
    nameWriter._invokers.emplace_back(flow.mainMenu);
    nameWriter.SetInitializingEvents({Enum::LevelManagerEvents::OnStateCreated});
    if (economy.conductor) {
        economy.conductor->_invokers.emplace_back(&countryWriter);
        economy.conductor->_invokers.emplace_back(&nameWriter);
    }
    objects.countryWriter = &countryWriter;
    objects.nameWriter = &nameWriter;
    return objects;
}

}  // namespace App
