/*
 * Builds the shop and the coin store as objects in the scene and wires them to services, panels
 * and events that other assemblies made. Components are linked through `_invokers`: each list
 * names the sources its owner listens to. The game flow's shop state drives the tab switcher, the
 * switcher opens one of four per-kind shop services and closes the rest, and these drive the hero
 * pool, the achievements, the page dots and the scroller. The four services share one set of
 * widgets (name, price, buy button, page area), so only one may be open at a time. Cells, pages
 * and dots come from factories that the services call later, and the content they point to is
 * owned by GameServices.
 */
#include "App/ShopAssembly.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "App/CoinCounter.h"
#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/LocalizedLabels.h"
#include "App/PanelLook.h"
#include "App/PanelsAssembly.h"
#include "App/ServicesAssembly.h"
#include "App/StageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/ShopPanels.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Helpers/CameraServices/CameraServices.h"
#include "Scripts/Helpers/DataServices/ShopContent.h"
#include "Scripts/Helpers/DataServices/StageContent.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/Helpers/PoolServices/PersonReceivers.h"
#include "Scripts/Helpers/ShopServices/PersonShopService.h"
#include "Scripts/Helpers/ShopServices/ShopPages.h"
#include "Scripts/Helpers/ShopServices/ShopSwitcher.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/ShopManager.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Engine::Color;
using Engine::Vector2;
using Enum::LevelManagerEvents;
using Enum::ProductionType;

constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255, alpha};
}
constexpr Color kCard = Hex(0xFFFFFF, 0.94f);
constexpr Color kInk = Hex(0x1D3557);
constexpr Color kInkSoft = Hex(0x457B9D);
constexpr Color kPrimary = Hex(0xFFB703);
constexpr Color kSecondary = Hex(0x8ECAE6);
constexpr Color kDanger = Hex(0xE63946);
constexpr Color kSuccess = Hex(0x2A9D8F);
constexpr Color kTrack = Hex(0xB8C4CE);
constexpr Color kVeil = Hex(0x000000, 0.4f);

// Layout pixels at 1280x720. The shop is a row of two cards in an 880 px band: the selected hero's card at the
// left (its preview, name, price and buy button) and the catalogue card at the right.
constexpr float kBandWidth = 880, kBandHeight = 560;
// The two cards take 600 + 264 = 864 of the band's 880 px, which leaves 16 px between them.
constexpr float kCatalogueWidth = 600, kPlateWidth = 264, kPlateHeight = kBandHeight;
constexpr float kPreviewSize = 200, kPreviewPicture = 152;
constexpr float kPad = 28;
constexpr float kPageWidth = kCatalogueWidth - 2 * kPad;  // 544
// Two rows of cells: 2 * 120 + 16 + 2 * 4 (the inset) = 264. Across, four cells fit exactly: 4 *
// 122 + 3 * 16 + 2 * 4 = 544, the page width. Change the cell size, gap or inset and these sums
// must be made to fit again.
constexpr float kPageHeight = 264;
constexpr Vector2 kCellSize{122, 120};
constexpr Vector2 kCellGap{16, 16};
constexpr float kCellInset = 4;  // room for the selected card's 4 px outline inside the page

// The order of the tabs from left to right, and the index into ShopObjects::tabs. The tab width
// below divides the row by a literal 4, so a fifth kind needs that sum changed too.
constexpr ProductionType kKinds[] = {ProductionType::Human, ProductionType::Bunny, ProductionType::Bear, ProductionType::Cat};
// Where the previewed hero stands: away from the tracks, the lobby and the menu's stage, and below the camera's
// sight (the hero card shows it). The camera looks at the empty sky while the shop is open.
constexpr Engine::Vector3 kPreviewStage{0, 0, -60};
constexpr Engine::Vector3 kPreviewSpot{0, -60, 0};
constexpr Engine::Vector3 kPreviewAim{5.1f, -3.0f, -60};

// Short helpers for laying out UI objects. The static ones work on an object that exists already,
// which lets the cell, page and dot factories use them without a Layout of their own; the others
// create children and so need the scene.
struct Layout {
    Engine::Scene& scene;
    LocalizedLabels* captions;

    Engine::GameObject& Child(Engine::GameObject& parent, std::string name) { return scene.CreateObject(std::move(name), &parent.transform()); }
    // Adds a RectTransform only where there is none, so an object can be placed twice and the
    // second call simply overwrites the first. Button relies on this.
    static Engine::RectTransform& RectOf(Engine::GameObject& go) {
        auto* rect = go.GetComponent<Engine::RectTransform>();
        return rect ? *rect : go.AddComponent<Engine::RectTransform>();
    }
    // Anchored at `anchor` of the parent, which is also the pivot (0,1 the top left; y grows upwards).
    static Engine::RectTransform& Place(Engine::GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
        auto& rect = RectOf(go);
        // With both anchors on one point the parent's size does not add to the rect, so sizeDelta
        // is the size itself.
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    // From the parent's top left, y downwards.
    static Engine::RectTransform& At(Engine::GameObject& go, Vector2 topLeft, Vector2 size) {
        // Flips the sign of y because the rect's y grows upwards: {28, 108} from the top left
        // becomes position {28, -108}.
        return Place(go, {0, 1}, {topLeft.x, -topLeft.y}, size);
    }
    static Engine::RectTransform& Stretch(Engine::GameObject& go, float inset = 0) {
        auto& rect = RectOf(go);
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {};
        // With the anchors on the parent's corners sizeDelta is a difference from the parent's
        // size: an inset of 8 gives -16 and a border of 8 px on each side. A negative inset makes
        // the rect larger than its parent, as the outline in MakeCell needs.
        rect.sizeDelta = {-2 * inset, -2 * inset};
        return rect;
    }
    static Engine::Image& Fill(Engine::GameObject& go, Color color, float radius) {
        auto& image = go.AddComponent<Engine::Image>();
        image.color = color;
        image.cornerRadius = radius;
        return image;
    }
    static Engine::Image& Picture(Engine::GameObject& go, std::string name, Vector2 size) {
        auto& image = go.AddComponent<Engine::Image>();
        image.sprite = {std::move(name), size};
        return image;
    }
    static Engine::Label& Style(Engine::Label& label, float size, Color color, bool bold = false,
                                Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
        label.fontSize = size;
        label.color = color;
        label.bold = bold;
        label.alignment = alignment;
        return label;
    }
    Engine::Label& Text(Engine::GameObject& parent, std::string name, Vector2 topLeft, Vector2 size, float fontSize, Color color,
                        bool bold = false) {
        auto& go = Child(parent, std::move(name));
        At(go, topLeft, size);
        return Style(go.AddComponent<Engine::Label>(), fontSize, color, bold);
    }
    Engine::Label& Caption(Engine::GameObject& parent, std::string_view key, Vector2 topLeft, Vector2 size, float fontSize,
                           Color color, bool bold = false) {
        // The key doubles as the object's name, and AssembleShop finds the buy button's caption by
        // that name. With no `captions` the label is still made, but nothing registers it for
        // translation.
        Engine::Label& label = Text(parent, std::string(key), topLeft, size, fontSize, color, bold);
        if (captions) captions->Add(label, key);
        return label;
    }
    Engine::Button& Button(Engine::GameObject& parent, std::string name, std::string_view key, Vector2 topLeft, Vector2 size,
                           Color color, Engine::ButtonRole role = Engine::ButtonRole::Normal) {
        auto& go = Child(parent, std::move(name));
        At(go, topLeft, size);
        Fill(go, color, 16);
        auto& button = go.AddComponent<Engine::Button>();
        button.role = role;
        Engine::Label& caption = Caption(go, key, {8, 8}, {size.x - 16, size.y - 16}, 24, kInk, true);
        // Replaces the fixed rect that Caption has just set, so the text follows the button's size
        // with an 8 px margin.
        Stretch(caption.gameObject(), 8);
        return button;
    }
    Engine::GameObject& Card(Engine::GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
        auto& card = Child(parent, "Card");
        Place(card, anchor, position, size);
        auto& image = Fill(card, kCard, 24);
        image.shadow = true;
        return card;
    }
};

// A card that also wears the hero's accessory as a badge: heroes of one kind share their base picture.
class HeroCard final : public UIElements::DisplayableItemCell {
public:
    // Borrowed from the shop content in GameServices, which has to outlive the cells.
    const std::map<Enum::PersonType, std::string>* badges = nullptr;
    Engine::Image* badge = nullptr;

    void SetCell(bool number, const Engine::Sprite& image, Enum::PersonType holder) override {
        // The base class fills the card first; the badge is an addition on top, and a cell without
        // a badge image or a table behaves like the base.
        DisplayableItemCell::SetCell(number, image, holder);
        if (!badge || !badges) return;
        const auto found = badges->find(holder);
        // Both the sprite and the active flag are set on each call, so a cell that is given
        // another hero does not keep the badge of the one before. A hero missing from the table
        // gets no badge.
        badge->sprite = {found != badges->end() ? found->second : std::string(), {36, 36}};
        badge->gameObject().SetActive(found != badges->end());
    }
};

// The previewed hero inside its card: the picture and badge of the model the shop took from the pool (which
// stands out of the camera's sight), in their own colours. The hero's tint goes to the plate behind the
// picture: a tint never darkens a hero.
class HeroPreview final : public Engine::Component {
public:
    Engine::Transform* stage = nullptr;  // the previewed model's parent
    Engine::Image* ring = nullptr;       // the plate's rim, in the hero's tint
    Engine::Image* plate = nullptr;      // the plate, a pale shade of the tint
    Engine::Image* picture = nullptr;
    Engine::Image* badge = nullptr;
    std::map<std::string, Color> tints;  // by model name

    void LateUpdate() override {
        // Polls the stage instead of listening for an event, and redraws only when the model is a
        // different object. While no model has come yet nothing changes, so the colours given at
        // assembly stay; when a model leaves, Show(nullptr) clears the picture.
        if (Engine::Transform* model = Shown(); model != shown_) {
            shown_ = model;
            Show(model);
        }
    }

private:
    [[nodiscard]] Engine::Transform* Shown() const {
        if (!stage) return nullptr;
        // The stage also holds the hero's spot and the camera's aim. Those have no SpriteRenderer,
        // so the test for one passes over them; inactive models are skipped as well. The first
        // match in child order wins.
        for (Engine::Transform* child : stage->children())
            if (child->gameObject().activeSelf() && child->gameObject().GetComponent<Engine::SpriteRenderer>()) return child;
        return nullptr;
    }
    void Show(Engine::Transform* model) {
        auto* body = model ? model->gameObject().GetComponent<Engine::SpriteRenderer>() : nullptr;
        if (picture) {
            picture->sprite = body ? body->sprite : Engine::Sprite{};
            // White leaves the picture's own colours as they are; the renderer's colour is
            // deliberately not copied along with its sprite.
            picture->color = Color::White();
        }
        if (badge) {
            const Engine::SpriteRenderer* accessory = nullptr;
            if (model)
                for (Engine::Transform* part : model->children())
                    if (part->gameObject().name == "Accessory") accessory = part->gameObject().GetComponent<Engine::SpriteRenderer>();
            badge->sprite = accessory ? accessory->sprite : Engine::Sprite{};
        }
        const auto found = model ? tints.find(model->gameObject().name) : tints.end();
        // No model, or a model whose name is not in `tints`, falls back to the secondary colour.
        const Color tint = found != tints.end() ? found->second : kSecondary;
        if (ring) ring->color = tint;
        // Mixes 35 % of the tint with 65 % white: a channel of 0 becomes 0.65 and a channel of 1
        // stays 1, so the plate is pale whatever the tint.
        if (plate) plate->color = {0.35f * tint.r + 0.65f, 0.35f * tint.g + 0.65f, 0.35f * tint.b + 0.65f, 1};
    }

    // Only compared with the current model, not dereferenced, so it may outlast the object it
    // pointed to.
    Engine::Transform* shown_ = nullptr;
};

// A hero's card: the selected card's outline, the rarity's background, the hero's picture, the lock and the
// pointer of an unlocked hero.
UIElements::DisplayableItemCell& MakeCell(Engine::Scene& scene, const std::map<Enum::PersonType, std::string>* badges) {
    // A factory body: it runs each time a service needs another card, and the caller gives the
    // cell its parent and its hero. The parts are made from back to front, outline first and
    // markers last.
    auto& go = scene.CreateObject("Hero");
    Layout::RectOf(go).sizeDelta = kCellSize;
    auto& toggle = go.AddComponent<Engine::Toggle>();
    auto& cell = go.AddComponent<HeroCard>();
    cell.badges = badges;
    auto& outline = scene.CreateObject("Selected", &go.transform());
    // The negative inset makes the outline 130 x 128 behind a card of 122 x 120, so a rim of 4 px
    // shows around the background when the toggle is on. The grid's inset in MakePage leaves room
    // for it at the page's edge.
    Layout::Stretch(outline, -kCellInset);
    toggle.graphic = &Layout::Fill(outline, kPrimary, 20);
    auto& background = scene.CreateObject("Background", &go.transform());
    Layout::Stretch(background);
    cell.Background = &Layout::Fill(background, Color::White(), 16);
    auto& icon = scene.CreateObject("Icon", &go.transform());
    Layout::Place(icon, {0.5f, 0.5f}, {0, 0}, {80, 80});
    cell._cellImage = &Layout::Picture(icon, "", {168, 168});
    cell.Ratio = 0.5f;
    auto& badge = scene.CreateObject("Badge", &go.transform());
    // Measured from the card's centre, to the lower right: the badge spans x from 12 to 48 and y
    // from -44 to -8, inside the card's half size of 61 x 60.
    Layout::Place(badge, {0.5f, 0.5f}, {30, -26}, {36, 36});
    cell.badge = &Layout::Picture(badge, "", {36, 36});
    auto& lock = scene.CreateObject("Lock", &go.transform());
    Layout::Place(lock, {1, 1}, {-6, -6}, {28, 28});
    cell.LockPointer = &Layout::Picture(lock, "shop_lock", {28, 28});
    auto& pointer = scene.CreateObject("Unlocked", &go.transform());
    Layout::Place(pointer, {0, 1}, {6, -6}, {28, 28});
    cell.AchievementPointer = &Layout::Picture(pointer, "shop_unlocked", {28, 28});
    // Hidden at first, so a new card does not show the unlocked mark before the shop has set it.
    pointer.SetActive(false);
    cell.Selectable = &toggle;
    return cell;
}

UIElements::ItemShopPage& MakePage(Engine::Scene& scene) {
    auto& go = scene.CreateObject("Page");
    Layout::Place(go, {0, 1}, {0, 0}, {kPageWidth, kPageHeight});
    auto& page = go.AddComponent<UIElements::ShopPageUI>();
    auto& grid = scene.CreateObject("Grid", &go.transform());
    // The inset of 4 leaves 536 x 256 for the grid, which is four columns by two rows. The number
    // of slots per page is read from the shop content, so more than eight would not fit this
    // height.
    Layout::Stretch(grid, kCellInset);
    page.Container = &grid.transform();
    page._columns = 4;
    page._cellSize = kCellSize;
    page._spacing = kCellGap;
    return page;
}

Engine::Toggle& MakeDot(Engine::Scene& scene) {
    auto& go = scene.CreateObject("Dot");
    Layout::Place(go, {0.5f, 0.5f}, {}, {16, 16});
    // A radius of 8 on a 16 px square makes a circle. The grey one is there all the time, and the
    // toggle's graphic covers it with the dark one for the current page.
    Layout::Fill(go, kTrack, 8);
    auto& toggle = go.AddComponent<Engine::Toggle>();
    auto& on = scene.CreateObject("On", &go.transform());
    Layout::Stretch(on);
    toggle.graphic = &Layout::Fill(on, kInk, 8);
    return toggle;
}

// Finds the first registered panel of type T by its run-time type. Gives nullptr when there is no
// UI controller or no such panel, so callers must test the result; null entries in the list fall
// through the cast.
template <class T>
T* FindPanel(const PanelsObjects& panels) {
    if (!panels.uiController) return nullptr;
    for (Controllers::BaseUIPanelController* panel : panels.uiController->_uiPanels)
        if (auto* found = dynamic_cast<T*>(panel)) return found;
    return nullptr;
}

}  // namespace

ShopObjects AssembleShop(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                         const ServicesObjects& serviceObjects, const PanelsObjects& panels, const GameFlowObjects& flow,
                         const StageObjects& stage) {
    namespace DataServices = Helpers::DataServices;
    namespace ShopServices = Helpers::ShopServices;
    // Loaded once and kept in `services`, so a second assembly reuses it. The cell factories and
    // shop services below keep pointers into this object, so it must not be replaced while the
    // scene lives.
    if (!services.shop) services.shop = DataServices::LoadShopContent(services.assetsDir / "Shop.json");
    DataServices::ShopContent& content = *services.shop;
    // Filled only on the first pass; a reused content object already has its badges.
    if (content.Badges.empty())
        for (const DataServices::HeroLook& look : DataServices::LoadHeroLooks(services.assetsDir / "HeroLooks.json"))
            content.Badges[look.Hero] = look.Accessory;
    const std::vector<const Data::ItemLibrary*> catalogues = services.economy ? services.economy->Catalogues() : std::vector<const Data::ItemLibrary*>{};
    // The rarities are checked against the catalogues before the first object is made. Without an
    // economy the list is empty.
    DataServices::CheckShopRarities(content, catalogues);

    ShopObjects objects;
    Layout l{scene, serviceObjects.captions};
    Controllers::ShopUIPanelController* shopPanel = panels.shopPanel;
    // There is nothing to build on without the shop panel and the UI controller. The caller then
    // gets a ShopObjects as it was constructed, while the content above is loaded all the same.
    if (!shopPanel || !panels.uiController) return objects;
    objects.shopPanel = shopPanel;

    // --- The world: the previewed hero's spot and the camera's aim while the shop is open ----------------------
    auto& world = scene.CreateObject("ShopStage");
    world.transform().SetPosition(kPreviewStage);
    auto& spot = scene.CreateObject("ShopHeroSpot", &world.transform());
    spot.transform().SetPosition(kPreviewSpot);
    objects.previewSpot = &spot.transform();
    auto& aim = scene.CreateObject("ShopCameraAim", &world.transform());
    aim.transform().SetPosition(kPreviewAim);
    // The camera is redirected only if the scene has one and the game flow has a shop state;
    // otherwise it keeps the aim it has. The single entry ties this aim to the event sent when the
    // shop's setup has loaded.
    if (auto* camera = scene.FindFirst<Engine::VirtualCamera>(true); camera && flow.shop) {
        auto& aimer = world.AddComponent<Helpers::CameraAimSelector>();
        aimer._camera = camera;
        aimer._invokers = {flow.shop};
        Helpers::CameraAimBucket entry;
        entry.SetKey(LevelManagerEvents::OnSetupStateLoaded);
        entry.Aim = &aim.transform();
        aimer._serviceLibrary.Content() = {entry};
    }
    // The previewed hero goes back to the pool when the shop closes, so the next screen's hero is free.
    auto& giveBack = world.AddComponent<Helpers::PoolServices::PersonReceiver>();
    giveBack._invokers = {flow.shop};
    giveBack._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
    // The chain runs from the shop state's close event to this receiver, and from the receiver to
    // the pool that takes the hero back.
    if (stage.personPool) stage.personPool->_invokers.emplace_back(&giveBack);

    // --- Shop panel ------------------------------------------------------------------------------------------
    auto& band = l.Child(shopPanel->gameObject(), "Shop");
    Layout::Place(band, {0.5f, 0.5f}, {0, 0}, {kBandWidth, kBandHeight});
    auto& catalogueBand = l.Child(band, "Catalogue");
    // The holder fills the whole band, so the card can be anchored to the band's right edge, just
    // as the hero's card further down is anchored to the left one.
    Layout::Stretch(catalogueBand);
    auto& catalogue = l.Card(catalogueBand, {1, 0.5f}, {0, 0}, {kCatalogueWidth, kBandHeight});

    // The tab row.
    auto& tabs = l.Child(catalogue, "Tabs");
    Layout::At(tabs, {kPad, kPad}, {kPageWidth, 64});
    auto& tabGroup = tabs.AddComponent<Engine::ToggleGroup>();
    auto& tabContainer = tabs.AddComponent<UIElements::ShopSwitchContainer>();
    // Four tabs and three gaps of 16 fill the row: (544 - 48) / 4 = 124.
    constexpr float kTabWidth = (kPageWidth - 3 * 16) / 4;  // 124
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        auto& tab = l.Child(tabs, "Tab" + std::string(Enum::NameOf(kKinds[i])));
        // Tabs start at x = 0, 140, 280 and 420, and the last one ends at 544, the row's right
        // edge.
        Layout::At(tab, {static_cast<float>(i) * (kTabWidth + 16), 0}, {kTabWidth, 64});
        Engine::Image& plate = Layout::Fill(tab, kSecondary, 16);
        auto& view = tab.AddComponent<UIElements::DisplayableItemShopView>();
        view.Toggle = &tab.AddComponent<Engine::Toggle>();
        auto& small = l.Child(tab, "Picture");
        Layout::Place(small, {0.5f, 0.5f}, {}, {48, 48});
        view._cellImage = &Layout::Picture(small, "", {64, 64});
        auto& large = l.Child(tab, "PictureOn");
        Layout::Place(large, {0.5f, 0.5f}, {}, {62, 62});
        view._cellImage2 = &Layout::Picture(large, "", {64, 64});
        // The open tab: its larger picture and the primary colour.
        view.Toggle->graphic = view._cellImage2;
        // The plate is captured by reference; it sits on the same object as the toggle that calls
        // the listener.
        view.Toggle->onValueChanged.AddListener([&plate](bool on) { plate.color = on ? kPrimary : kSecondary; });
        // Pushed in the order of kKinds, so an element's position in the container is also its
        // kind's index.
        tabContainer.Elements.push_back(&view);
    }
    auto& switcher = tabs.AddComponent<ShopServices::ShopSwitcher>();
    switcher._serviceLibrary = content.Tabs;
    switcher._group = &tabGroup;
    switcher._container = &tabContainer;
    switcher._invokers = {flow.shop};
    // Two different moments: the switcher sets itself up when the shop state is created, and acts
    // on the tabs once the state's setup has loaded.
    switcher._initializingEvents = {LevelManagerEvents::OnStateCreated};
    switcher._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
    objects.switcher = &switcher;

    // The pages: a row of pages that scrolls sideways, one page in view.
    auto& viewport = l.Child(catalogue, "Pages");
    auto& viewportRect = Layout::At(viewport, {kPad, kPad + 64 + 16}, {kPageWidth, kPageHeight});
    auto& scroll = viewport.AddComponent<Engine::ScrollArea>();
    scroll.vertical = false;
    auto& contentObject = l.Child(viewport, "Content");
    // Starts out one page wide at the viewport's origin. The four services use this object as the
    // container for their pages.
    auto& contentRect = Layout::At(contentObject, {0, 0}, {kPageWidth, kPageHeight});
    scroll.viewport = &viewportRect;
    scroll.content = &contentRect;
    auto& scroller = viewport.AddComponent<ShopServices::ScrollFocuser>();
    scroller.ScrollRect = &scroll;
    scroller.Content = &contentRect;
    auto& trigger = viewport.AddComponent<Engine::EventTrigger>();
    // Both entries are made before either is filled in. The scroller has to hear the press as well
    // as the release, so that it knows when a drag has ended.
    trigger.triggers.resize(2);
    trigger.triggers[0].eventID = Engine::EventTriggerType::PointerDown;
    trigger.triggers[0].callback.AddListener(&scroller, [&scroller](const Engine::PointerEvent&) { scroller.OnPointerDown(); });
    trigger.triggers[1].eventID = Engine::EventTriggerType::PointerUp;
    trigger.triggers[1].callback.AddListener(&scroller, [&scroller](const Engine::PointerEvent&) { scroller.OnPointerUp(); });
    objects.scroller = &scroller;
    // One group for all four services, so the cards of every page and tab belong to the same
    // selection.
    auto& cellGroup = viewport.AddComponent<Engine::ToggleGroup>();

    // The page dots.
    constexpr float kDotsTop = kPad + 64 + 16 + kPageHeight + 12;
    auto& dotsObject = l.Child(catalogue, "PageDots");
    Layout::At(dotsObject, {kPad, kDotsTop}, {kPageWidth, 24});
    auto& dotGroup = dotsObject.AddComponent<Engine::ToggleGroup>();
    auto& dots = dotsObject.AddComponent<ShopServices::ListOfPagesUI>();
    dots._container = &dotsObject.transform();
    // The factory takes the scene as its argument and captures nothing, so it does not depend on
    // this function's locals.
    dots._pointerPrefab = Engine::Prefab<Engine::Toggle>{[](Engine::Scene& s) -> Engine::Toggle& { return MakeDot(s); }};
    dots._toggleGroup = &dotGroup;
    objects.dots = &dots;

    // Leaving: the store and back to the menu.
    constexpr float kButtonsTop = kDotsTop + 24 + 24;
    shopPanel->_storeOpenButton = &l.Button(catalogue, "Store", "Shop.Store", {kPad, kButtonsTop}, {264, 64}, kSecondary);
    // The left edge is 600 - 28 - 264 = 308. The store button ends at 292, which leaves 16 px
    // between them.
    shopPanel->_closeShopButton = &l.Button(catalogue, "Back", "Shop.Back", {kCatalogueWidth - kPad - 264, kButtonsTop}, {264, 64},
                                            kPrimary, Engine::ButtonRole::Close);

    // The selected hero's card: the preview, name, achievement progress or a just-made purchase, price, the
    // coins it lacks and the buy button.
    auto& plateBand = l.Child(band, "Selected");
    Layout::Stretch(plateBand);
    auto& plate = l.Card(plateBand, {0, 0.5f}, {0, 0}, {kPlateWidth, kPlateHeight});
    // 264 - 64 = 200, equal to kPreviewSize, which makes the preview a square.
    constexpr float kInner = kPlateWidth - 2 * 32;
    auto& previewObject = l.Child(plate, "Preview");
    Layout::At(previewObject, {32, 24}, {kInner, kPreviewSize});
    auto& preview = previewObject.AddComponent<HeroPreview>();
    // The same transform is given to the services as `_personController`; the preview looks among
    // its children for the model.
    preview.stage = &world.transform();
    preview.ring = &Layout::Fill(previewObject, kSecondary, 24);
    auto& previewPlate = l.Child(previewObject, "Plate");
    // The ring is the preview object's own fill; the plate covers it except for 6 px on each side,
    // and that is the visible rim.
    Layout::Stretch(previewPlate, 6);
    preview.plate = &Layout::Fill(previewPlate, Color::White(), 18);
    auto& pictureObject = l.Child(previewObject, "Hero");
    Layout::Place(pictureObject, {0.5f, 0.5f}, {-8, 4}, {kPreviewPicture, kPreviewPicture});
    preview.picture = &Layout::Picture(pictureObject, "", {128, 128});
    preview.picture->pictureOnly = true;
    auto& badgeObject = l.Child(previewObject, "Badge");
    Layout::Place(badgeObject, {1, 0}, {-14, 14}, {64, 64});
    preview.badge = &Layout::Picture(badgeObject, "", {64, 64});
    preview.badge->pictureOnly = true;
    for (const DataServices::HeroLook& look : DataServices::LoadHeroLooks(services.assetsDir / "HeroLooks.json"))
        preview.tints["Hero." + std::string(Enum::NameOf(look.Hero))] = look.Tint;

    auto& name = l.Text(plate, "HeroName", {16, 228}, {kPlateWidth - 32, 56}, 24, kInk, true);
    auto& progress = l.Text(plate, "Achievement", {16, 284}, {kPlateWidth - 32, 48}, 18, kInkSoft);
    progress.gameObject().SetActive(false);
    // A purchase just made: a pill of the success colour where the price was.
    auto& bought = l.Text(plate, "Bought", {16, 340}, {kPlateWidth - 32, 48}, 24, Color::White(), true);
    // Shares its rectangle with the price row (top 340, height 48), so the two must not show
    // together. Both start hidden, and the services get the widgets of both.
    Layout::Fill(bought.gameObject(), kSuccess, 24);
    bought.gameObject().SetActive(false);
    // The price row is the lock the shop shows with a price: a padlock and the price, red when it cannot be paid.
    auto& price = l.Child(plate, "Price");
    Layout::At(price, {32, 340}, {kInner, 48});
    auto& lockImage = Layout::Fill(price, kInk, 24);
    auto& unaffordable = l.Child(price, "NotEnoughCoins");
    // Covers the whole price row and is made before the padlock and the text, so the red lies over
    // the dark pill but under them.
    Layout::Stretch(unaffordable);
    auto& redPill = Layout::Fill(unaffordable, kDanger, 24);
    auto& lockObject = l.Child(price, "Lock");
    Layout::Place(lockObject, {0, 0.5f}, {12, 0}, {32, 32});
    Layout::Picture(lockObject, "shop_lock", {32, 32});
    auto& priceText = l.Text(price, "PriceText", {48, 4}, {kInner - 64, 40}, 24, Color::White(), true);
    auto& missing = l.Text(plate, "MissingCoins", {12, 392}, {kPlateWidth - 24, 28}, 18, kInk);
    missing.gameObject().SetActive(false);
    // A picture switch, not a control: it has no area of its own, so a tap on the price changes nothing.
    auto& abilityObject = l.Child(price, "Affordability");
    Layout::Place(abilityObject, {0, 0}, {}, {0, 0});
    auto& ability = abilityObject.AddComponent<Engine::Toggle>();
    // The toggle's on state means that the price cannot be paid, because its graphic is the red
    // pill. The services get this toggle as PurchaseAbilityView.
    ability.graphic = &redPill;
    auto& buy = l.Button(plate, "Buy", "Shop.Buy", {32, 432}, {kInner, 64}, kPrimary, Engine::ButtonRole::Submit);
    // A price that cannot be paid: the button says where it leads (the coin store) in the secondary colour.
    Engine::Label& getCoins = l.Caption(buy.gameObject(), "Shop.GetCoins", {8, 8}, {kInner - 16, 48}, 24, kInk, true);
    Layout::Stretch(getCoins.gameObject(), 8);
    getCoins.gameObject().SetActive(false);
    Engine::GameObject* buyCaption = nullptr;
    // The button helper returns only the button, so its caption is found by the object name, which
    // is the caption's key. If the key passed to the button changes, this string must change with
    // it.
    for (Engine::Transform* child : buy.transform().children())
        if (child->gameObject().name == "Shop.Buy") buyCaption = &child->gameObject();
    auto* buyFill = buy.gameObject().GetComponent<Engine::Image>();
    // Swaps the two captions, which lie on the same spot, together with the button's colour. The
    // state set up by hand so far (primary fill, second caption hidden) matches the toggle being
    // off, so it is right before the first change.
    ability.onValueChanged.AddListener([buyFill, buyCaption, &getCoins](bool cannotPay) {
        if (buyFill) buyFill->color = cannotPay ? kSecondary : kPrimary;
        if (buyCaption) buyCaption->SetActive(!cannotPay);
        getCoins.gameObject().SetActive(cannotPay);
    });
    // The buy button and the price stay hidden until a service has a hero to show them for.
    buy.gameObject().SetActive(false);
    price.SetActive(false);

    // --- One service per tab ---------------------------------------------------------------------------------
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const ProductionType kind = kKinds[i];
        // All four services sit on the catalogue card and get the same text, button and toggle
        // pointers. What differs is the kind, its catalogue and the events they react to.
        auto& service = catalogue.AddComponent<ShopServices::PersonShopService>();
        service._productionType = kind;
        for (const Data::ItemLibrary* library : catalogues)
            if (library && library->Type == kind) service._serviceLibrary = library;
        // The parent for this service's pages, shared by all four tabs, so a closing tab's pages
        // and an opening tab's pages meet in the same place.
        service._container = &contentObject.transform();
        service._cellTemplate = Engine::Prefab<UIElements::DisplayableItemCell>{
            [badges = &content.Badges](Engine::Scene& s) -> UIElements::DisplayableItemCell& { return MakeCell(s, badges); }};
        service._pagePrefab = Engine::Prefab<UIElements::ItemShopPage>{
            [](Engine::Scene& s) -> UIElements::ItemShopPage& { return MakePage(s); }};
        service._productionText = &name;
        service._buyButton = &buy;
        service.PurchaseAbilityView = &ability;
        service._priceText = &priceText;
        service._lockImage = &lockImage;
        service._shopUIPanelController = shopPanel;
        service._toggleGroup = &cellGroup;
        service.SlotsOnPage = content.SlotsOnPage;
        service._achievementText = &progress;
        service._achievementService = economy.achievementService;
        service._rarityLibrary = &content.Rarities;
        service._audioManager = serviceObjects.audio;
        // Together with the spot set below, this places the model: the stage object is where the
        // preview looks for it, and the spot is where it is to stand.
        service._personController = &world.transform();
        service._localization = services.localization.get();
        service._missingCoinsText = &missing;
        service._boughtText = &bought;
        service.SetFinishTransform(&spot.transform());
        service._invokers = {&switcher};
        // The switcher's events are the kinds themselves: Bear opens the service for Bear and
        // closes those for Human, Bunny and Cat, which frees the shared widgets for the new tab.
        service._initializingEvents = {kind};
        for (ProductionType other : kKinds)
            if (other != kind) service._closingEvents.push_back(other);
        objects.tabs[i] = &service;
        // The listeners are attached inside the loop because each one has to hear all four
        // services. The pool and the achievement manager are optional, the dots and the scroller
        // are not.
        if (stage.personPool) stage.personPool->_invokers.emplace_back(&service);
        if (economy.achievementManager) economy.achievementManager->_invokers.emplace_back(&service);
        dots._invokers.emplace_back(&service);
        scroller._invokers.emplace_back(&service);
    }
    // The dots and the scroller listen to each other, so the row and the marked dot can follow one
    // another whichever of them the player uses.
    dots._invokers.emplace_back(&scroller);
    scroller._invokers.emplace_back(&dots);

    // The previewed hero turns while the pointer is held.
    auto& rotator = world.AddComponent<ShopServices::SkinRotator>();
    // Listens to the pool rather than the shop services, since the model to be turned comes from
    // there.
    if (stage.personPool) rotator._invokers = {stage.personPool};
    objects.rotator = &rotator;

    // --- Coin store ------------------------------------------------------------------------------------------
    auto& storeObject = l.Child(panels.uiController->gameObject(), "StorePanel");
    auto& storeCanvas = storeObject.AddComponent<Engine::Canvas>();
    // Starts closed; opening the panel is left to the controller that gets this canvas.
    storeCanvas.SetEnabled(false);
    storeCanvas.sortingOrder = PanelLook::Look::kPanelOrder;
    auto& store = storeObject.AddComponent<Controllers::StoreUIController>();
    store._panelCanvas = &storeCanvas;
    store._panelType = Enum::PanelTypeEnum::Store;
    store._panelOpenType = Enum::PanelOpenTypeEnum::Main;
    store._dataManager = economy.dataManager;
    store._adsManager = serviceObjects.ads;
    // The same number goes into the caption further down, so the reward shown and the count given
    // to the controller agree. The text is written once here and does not follow later changes.
    store._adsGoldCount = content.StoreVideoCoins;
    auto& veil = l.Child(storeObject, "Veil");
    // Made before the card, so the dimmed layer lies behind it and covers the rest of the screen.
    Layout::Stretch(veil);
    Layout::Fill(veil, kVeil, 0);
    auto& storeCard = l.Card(storeObject, {0.5f, 0.5f}, {0, 0}, {640, 424});
    l.Caption(storeCard, "Store.Title", {32, 32}, {576, 48}, 36, kInk, true);
    l.Caption(storeCard, "Store.Hint", {32, 96}, {576, 64}, 24, kInkSoft);
    l.Text(storeCard, "Reward", {32, 168}, {576, 56}, 36, kInk, true).SetText("+" + std::to_string(content.StoreVideoCoins) + " \U0001FA99");
    // Centred by hand in the 640 px card: 120 + 400 + 120 here, and 184 + 272 + 184 for the button
    // below.
    store._adsStoreCoinsButton = &l.Button(storeCard, "Watch", "Store.Watch", {120, 240}, {400, 72}, kPrimary, Engine::ButtonRole::Submit);
    store._closeStoreButton = &l.Button(storeCard, "Back", "Store.Back", {184, 328}, {272, 64}, kSecondary, Engine::ButtonRole::Close);
    objects.storePanel = &store;
    // Registered in two places: the UI controller's list of panels, and the game manager's table,
    // where it is found under the Store key. Without a game manager only the first is done.
    panels.uiController->_uiPanels.push_back(&store);
    if (flow.gameManager) {
        Managers::UIPanelBucket bucket;
        bucket.SetKey(Enum::PanelTypeEnum::Store);
        bucket.Name = "Store";
        bucket.Controller = &store;
        flow.gameManager->_canvaces.Content().push_back(bucket);
    }

    // --- The ways in -----------------------------------------------------------------------------------------
    if (auto* menu = FindPanel<Controllers::MainUIPanelController>(panels))
        for (Engine::Button* button : {menu->_shopOpenButton, menu->_openStoreButton, menu->_openStoreFromCoinsButton})
            if (button) button->interactable = true;
    if (auto* results = FindPanel<Controllers::ResultsUIPanelController>(panels); results && results->_shopButton)
        results->_shopButton->interactable = true;
    // The shop and the store each get their own coin counter, and both are handed back to the
    // caller.
    objects.shopCoinCounter = &AddCoinPill(scene, shopPanel->gameObject());
    objects.storeCoinCounter = &AddCoinPill(scene, storeObject);
    return objects;
}

}  // namespace App
