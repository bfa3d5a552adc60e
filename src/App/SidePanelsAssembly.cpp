/*
 * Builds the screens around the main panels: consent, rating, the cloud reward, the promotion
 * corner, the notice, the leave question and the simulated video, plus the reminder and timer
 * components. AssembleSidePanels first fills in the clock and notification services, because the
 * builders copy raw pointers out of the services. Each builder then creates its objects, wires its
 * controller and hands it back. Overlays get a hidden canvas of their own, stacked by the order
 * constants, while the cloud and the promotion hang inside existing panels and are left out when
 * those are absent. The components borrow what they are given, so the services must outlive their
 * use.
 */
#include "App/SidePanelsAssembly.h"

#include <string>
#include <tuple>

#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/LeaveBattleQuestion.h"
#include "App/SimulatedVideoCard.h"
#include "Engine/Platform/DesktopAdsMediation.h"
#include "App/NotificationNotice.h"
#include "App/PanelLook.h"
#include "App/PanelsAssembly.h"
#include "App/ServicesAssembly.h"
#include "Engine/Platform/LocalNotifications.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/WallClock.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/CloudRewardPanel.h"
#include "Scripts/Controllers/UIControllers/CrossPromotionUIController.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/PrivacyPolicyPanel.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/PushNotificationManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/ResultRecorder.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using PanelLook::Builder;
using PanelLook::ButtonLook;
namespace Look = PanelLook::Look;
using Engine::ButtonRole;
using Engine::Vector2;

// Top centre in normalised coordinates, with y growing upwards: an offset of {0, -96} from it lies
// 96 below the top edge.
constexpr Vector2 kTop{0.5f, 1};

// Above the panels and the loading overlay, below the frame-rate overlay; the question before leaving a battle
// above the panels, under the loading overlay.
constexpr int kLeaveOrder = 60;
// No canvas here takes this order or kDeveloperOrder. They go to the leave question as the two
// ends of its covering range, and the overlays at 120 to 160 fall between them.
constexpr int kLoadingOrder = 100;
constexpr int kDeveloperOrder = 200;
constexpr int kVideoOrder = 160;  // a simulated advertisement covers everything but the frame-rate figures
constexpr int kReviewOrder = 120;
constexpr int kNoticeOrder = 140;
// The policy page takes this order plus one, so 151 has to stay free and below kVideoOrder.
constexpr int kConsentOrder = 150;

// Returns the first panel of the wanted type, skipping null entries. The result is null without a
// UI controller or without a match, so callers test it or pass it through dynamic_cast, which
// keeps null as null.
Controllers::BaseUIPanelController* PanelOf(const PanelsObjects& panels, Enum::PanelTypeEnum type) {
    if (!panels.uiController) return nullptr;
    for (auto* panel : panels.uiController->_uiPanels)
        if (panel && panel->PanelType() == type) return panel;
    return nullptr;
}

// A canvas of its own over the screen, starting hidden.
Engine::Canvas& Overlay(Engine::GameObject& go, int order) {
    auto& canvas = go.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = order;
    // Only the canvas is switched off. The object stays active, and with it the controller the
    // builders add to the same object.
    canvas.SetEnabled(false);
    return canvas;
}

// Keeps whatever is already set, so a clock or a notification service supplied beforehand wins.
// The clock comes first because the desktop notifications are constructed from it, and it is
// created even when the early return leaves the notifications as they are.
void CreateServices(GameServices& services) {
    if (!services.wallClock) services.wallClock = std::make_unique<Engine::SystemWallClock>();
    if (services.notifications) return;
    if (services.headless)
        services.notifications = std::make_unique<Engine::FakeLocalNotifications>();
    else
        services.notifications = std::make_unique<Engine::DesktopLocalNotifications>(
            services.userDataDir / Engine::DesktopLocalNotifications::kFileName, *services.wallClock);
}

// Consent: a title, the reason, Accept (Return) and, below, Read and Decline side by side.
Controllers::PrivacyPolicyPanel& BuildConsent(Builder& b, GameServices& services) {
    auto& root = b.scene.CreateObject("ConsentCanvas");
    auto& canvas = Overlay(root, kConsentOrder);
    auto& panel = root.AddComponent<Controllers::PrivacyPolicyPanel>();
    b.Veil(root);
    auto& card = b.Card(root, {720, 448}, true);
    b.Text(card, "Consent.Title", kTop, {0, -Look::kPad}, {656, 48}, Look::kHeading, Look::kInk, true);
    b.Text(card, "Consent.Body", kTop, {0, -96}, {656, 112}, Look::kBody, Look::kInkSoft);
    panel._acceptPPButton = &Builder::At(b.Button(card, "Accept", "Consent.Accept", ButtonLook::Primary, ButtonRole::Submit), 0, 232, 360, 80);
    // The two buttons are centred 152 either side of the middle. At 288 wide each reaches to 8
    // from the middle, which leaves a gap of 16 between them; a wider button needs a larger
    // offset.
    panel._readPPButton = &Builder::At(b.Button(card, "Read", "Consent.Read"), -152, 344, 288);
    panel._declinePPButton = &Builder::At(b.Button(card, "Decline", "Consent.Decline", ButtonLook::Danger), 152, 344, 288);
    panel._selfCanvas = &canvas;
    // The policy itself, over the consent card: its title, the text in a scrolling view, Close.
    auto& policyRoot = b.Child(root, "Policy");
    Builder::Stretch(policyRoot);
    // A second canvas nested in the consent root, so the policy can be shown and hidden apart from
    // the card beneath it. One order higher puts it above that card.
    auto& policyCanvas = Overlay(policyRoot, kConsentOrder + 1);
    b.Veil(policyRoot);
    auto& policyCard = b.Card(policyRoot, {800, 592}, true);
    b.Text(policyCard, "Policy.Title", kTop, {0, -Look::kPad}, {736, 48}, Look::kHeading, Look::kInk, true);
    auto& view = b.Child(policyCard, "Text");
    // The window onto the text is 384 high and the content 880, which leaves 496 to scroll. Both
    // are 736 wide, so there is nothing to scroll sideways.
    Builder::Place(view, kTop, {0, -96}, {736, 384});
    auto& scroll = view.AddComponent<Engine::ScrollArea>();
    scroll.horizontal = false;
    auto& content = b.Child(view, "Content");
    // The height is a fixed figure, not measured from the text. The policy label below uses the
    // same 736 by 880, so the two sizes have to change together.
    auto& contentRect = Builder::Place(content, {0, 1}, {}, {736, 880});
    scroll.content = &contentRect;
    // A clear image over the text takes the pointer, so that a drag anywhere on the text scrolls it.
    content.AddComponent<Engine::Image>().color = Engine::Color{1, 1, 1, 0.01f};
    auto& policyText = b.Text(content, "Policy.Text", {0, 1}, {}, {736, 880}, Look::kBody, Look::kInk);
    policyText.alignment = Engine::TextAlignment::TopLeft;
    panel._policyCanvas = &policyCanvas;
    panel._closePolicyButton = &Builder::At(b.Button(policyCard, "Close", "Policy.Close", ButtonLook::Primary, ButtonRole::Close), 0, 504, 280);
    panel._privacyPolicyURL = services.settings->RequireString("privacyPolicyAddress");
    // Borrowed pointers: the services keep ownership of the preferences and the application.
    panel._preferences = services.prefs.get();
    panel._application = services.application.get();
    return panel;
}

// Rate us: a title, a line, five stars, Rate (Return) and Not now (Escape).
Controllers::ReviewPanel& BuildReview(Builder& b, GameServices& services, const EconomyObjects& economy,
                                      const GameFlowObjects& flow) {
    auto& root = b.scene.CreateObject("RateUsCanvas");
    auto& canvas = Overlay(root, kReviewOrder);
    auto& panel = root.AddComponent<Controllers::ReviewPanel>();
    b.Veil(root);
    auto& card = b.Card(root, {640, 464}, true);
    b.Text(card, "RateUs.Title", kTop, {0, -Look::kPad}, {576, 48}, Look::kHeading, Look::kInk, true);
    b.Text(card, "RateUs.Body", kTop, {0, -88}, {576, 64}, Look::kBody, Look::kInkSoft);
    constexpr float kStar = 64, kStarGap = 16;
    for (int i = 0; i < 5; ++i) {
        // A grey disc under each star, so that an empty star still shows its place.
        auto& star = b.Child(card, "Star" + std::to_string(i));
        // Counts from the middle star with a step of 64 + 16 = 80: star 0 lands at -160, star 2 at
        // 0 and star 4 at 160.
        Builder::Place(star, kTop, {(static_cast<float>(i) - 2) * (kStar + kStarGap), -176}, {kStar, kStar});
        auto& disc = star.AddComponent<Engine::Image>();
        disc.color = Look::kTrack;
        // Half the side length, 32 of 64, turns the square into a circle.
        disc.cornerRadius = kStar / 2;
        auto& picture = b.Child(star, "Picture");
        Builder::Stretch(picture, 8);
        auto& image = picture.AddComponent<Engine::Image>();
        auto& button = star.AddComponent<Engine::Button>();
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // It runs from 0 to 4 and matches the star's position in _starsImages, which is filled in
        // the same order.
        button.onClick.AddListener(&panel, [&panel, i] { panel.SetRateOnClick(i); });
        panel._starsImages.push_back(&image);
    }
    panel._fillStarSprite = {"star_filled", {64, 64}};
    panel._emptyStarSprite = {"star_empty", {64, 64}};
    // All five start empty, so no rating is shown before the first click. This has to follow the
    // loop that collects the images.
    for (Engine::Image* star : panel._starsImages) star->sprite = panel._emptyStarSprite;
    panel._acceptButton = &Builder::At(b.Button(card, "Rate", "RateUs.Accept", ButtonLook::Primary, ButtonRole::Submit), 0, 272, 360, 80);
    panel._declineButton = &Builder::At(b.Button(card, "NotNow", "RateUs.Decline", ButtonLook::Secondary, ButtonRole::Cancel), 0, 368, 272);
    panel._selfCanvas = &canvas;
    panel._dataManager = economy.dataManager;
    panel._androidURL = services.settings->RequireString("storeAddress");
    panel._iosURL = services.settings->RequireString("iosStoreAddress");
    panel._preferences = services.prefs.get();
    panel._application = services.application.get();
    // Without a game manager the list of invokers is left as it was, rather than given a null
    // entry.
    if (flow.gameManager) panel._invokers = {flow.gameManager};
    return panel;
}

// The cloud: at the left of the shop screen, in the 200 px the shop's centred cards leave, clear of them.
Controllers::CloudRewardPanel* BuildCloud(Builder& b, GameServices& services, const EconomyObjects& economy,
                                          const ServicesObjects& serviceObjects, const PanelsObjects& panels) {
    auto* shop = PanelOf(panels, Enum::PanelTypeEnum::Shop);
    auto* main = PanelOf(panels, Enum::PanelTypeEnum::Main);
    // Both panels are needed: the shop carries the cloud, and the controller is given the main
    // panel. If either is missing nothing is created and the caller gets null.
    if (!shop || !main) return nullptr;
    auto& cloud = b.Child(shop->gameObject(), "CloudReward");
    // Starts 8 from the left edge and is 176 wide, so it ends at 184 and keeps 16 clear within the
    // 200.
    Builder::Place(cloud, {0, 0.5f}, {8, 0}, {176, 160});
    auto& button = cloud.AddComponent<Engine::Button>();
    auto& picture = b.Child(cloud, "Cloud");
    Builder::Place(picture, kTop, {}, {128, 96});
    picture.AddComponent<Engine::Image>().sprite = {"cloud_reward", {128, 96}};
    auto& caption = b.Text(cloud, "Cloud.Reward", {0.5f, 0}, {}, {176, 64}, Look::kSmall, Engine::Color::White(), true);
    caption.outline = true;  // over the world
    cloud.SetActive(false);
    // The controller goes on the shop's object, not on the cloud, which has just been made
    // inactive. Switching the cloud off therefore leaves the controller's own object active.
    auto& panel = shop->gameObject().AddComponent<Controllers::CloudRewardPanel>();
    panel._dataManager = economy.dataManager;
    panel._adsManager = serviceObjects.ads;
    panel._mainUIPanelController = main;
    panel._cloudPanel = &cloud;
    panel._getRewardButton = &button;
    panel._preferences = services.prefs.get();
    panel._clock = services.wallClock.get();
    return &panel;
}

// The other apps: one icon at the bottom right of the main menu; the next waits off the screen's edge. Only the
// apps whose address is set are offered; with none, there is no corner at all (rather than a dead one).
Controllers::CrossPromotionUIController* BuildPromotion(Builder& b, GameServices& services, const PanelsObjects& panels) {
    auto* main = PanelOf(panels, Enum::PanelTypeEnum::Main);
    if (!main) return nullptr;
    std::vector<Assets::Scripts::Data::CrossPromotionData> apps;
    // Filled one entry at a time: GCC 12 at -O3 misreads a braced list of these as reading uninitialised strings.
    for (auto [app, sprite, setting] : {std::tuple{Enum::CrossPromoEnum::Vell, "promo_vell", "crossPromotionVellAddress"},
                                        std::tuple{Enum::CrossPromoEnum::Pommo, "promo_pommo", "crossPromotionPommoAddress"}}) {
        Assets::Scripts::Data::CrossPromotionData data;
        data._appType = app;
        data._appIconSprite.name = sprite;
        data._appIconSprite.nativeSize = {80, 80};
        // A setting that is absent becomes an empty address, and the next line drops both cases
        // alike. With one address set the list holds one app, with two it holds both in the order
        // written above.
        data._appURL = services.settings->GetString(setting).value_or("");
        if (!data._appURL.empty()) apps.push_back(std::move(data));
    }
    // Also protects the first and last element reads below, which need at least one app.
    if (apps.empty()) return nullptr;
    auto& box = b.Child(main->gameObject(), "CrossPromotion");
    Builder::Place(box, {1, 0}, {-16, 16}, {80, 80});
    auto& promotion = box.AddComponent<Controllers::CrossPromotionUIController>();
    // The local list is moved from here, so later reads go through the controller's copy.
    promotion._crossPromotionDatas = std::move(apps);
    auto icon = [&](const char* name, float x, const Engine::Sprite& sprite) {
        auto& go = b.Child(box, name);
        Builder::Place(go, {0.5f, 0.5f}, {x, 0}, {80, 80});
        auto& image = go.AddComponent<Engine::Image>();
        image.sprite = sprite;
        return &image;
    };
    promotion._currentAppIconImage = icon("CurrentIcon", 0, promotion._crossPromotionDatas[0].AppIconSprite());
    // With two apps the second waits here; with one, first and last are the same and both icons
    // show it. The box's centre is 16 + 40 = 56 from the screen's right edge, and the icon's left
    // side is 100 - 40 = 60 from that centre, so it starts 4 beyond the edge.
    promotion._nextAppIconImage = icon("NextIcon", 100, promotion._crossPromotionDatas.back().AppIconSprite());
    promotion._changeAppIconTime = 3;
    return &promotion;
}

// The question before leaving a battle: a title, what leaving costs, Continue (Escape) and Menu.
LeaveBattleQuestion& BuildLeaveQuestion(Builder& b, const PanelsObjects& panels) {
    auto& root = b.scene.CreateObject("LeaveBattleCanvas");
    auto& canvas = Overlay(root, kLeaveOrder);
    auto& question = root.AddComponent<LeaveBattleQuestion>();
    b.Veil(root);
    auto& card = b.Card(root, {640, 320}, true);
    b.Text(card, "Leave.Title", kTop, {0, -Look::kPad}, {576, 48}, Look::kHeading, Look::kInk, true);
    b.Text(card, "Leave.Body", kTop, {0, -96}, {576, 64}, Look::kBody, Look::kInkSoft);
    question.continueButton = &Builder::At(b.Button(card, "Continue", "Leave.Continue", ButtonLook::Primary, ButtonRole::Cancel), -152, 208, 272);
    question.menuButton = &Builder::At(b.Button(card, "Menu", "Leave.Menu", ButtonLook::Danger), 152, 208, 272);
    question.canvas = &canvas;
    question.ui = panels.uiController;
    // Searches the scene as it stands now, so whatever creates the recorder has to run before
    // this.
    question.recorder = b.scene.FindFirst<Assets::Scripts::ResultRecorder>(true);
    question.coveringFrom = kLoadingOrder;
    question.coveringBelow = kDeveloperOrder;
    // A panel that is absent or of another class gives null and is simply not guarded. Each entry
    // pairs the menu button and its panel with the panel's own menu action; the pointer is
    // captured by value because the variable ends with this if.
    if (auto* lose = dynamic_cast<Controllers::LooseUIPanelController*>(PanelOf(panels, Enum::PanelTypeEnum::Loose)))
        question.guarded.push_back({lose->_menuButton, lose, [lose] { lose->OnMenuClicked(); }});
    // Handled independently of the losing panel, so either one can be guarded without the other.
    if (auto* win = dynamic_cast<Controllers::WinUIPanelController*>(PanelOf(panels, Enum::PanelTypeEnum::Win)))
        question.guarded.push_back({win->_menuButton, win, [win] { win->OpenMenuOnCLick(); }});
    return question;
}

// A simulated advertisement: a dark card over the whole screen, what it stands for, and the seconds left.
SimulatedVideoCard* BuildVideoCard(Builder& b, GameServices& services) {
    // Decided by the actual type of the advertisement service, not by the headless flag. The
    // pointer is to const, so the card can only read from the service.
    auto* desktop = dynamic_cast<const Engine::DesktopAdsMediation*>(services.ads.get());
    if (!desktop) return nullptr;  // the headless game's fake service shows nothing
    auto& root = b.scene.CreateObject("SimulatedVideoCanvas");
    auto& canvas = Overlay(root, kVideoOrder);
    auto& card = b.Child(root, "Card");
    Builder::Stretch(card);
    card.AddComponent<Engine::Image>().color = Look::kInk;
    b.Text(card, "Ads.Simulated.Title", {0.5f, 0.5f}, {0, 136}, {880, 56}, Look::kHeading, Engine::Color::White(), true);
    b.Text(card, "Ads.Simulated.Body", {0.5f, 0.5f}, {0, 56}, {880, 72}, Look::kBody, Engine::Color::White());
    auto& countObject = b.Child(card, "Countdown");
    Builder::Place(countObject, {0.5f, 0.5f}, {0, -64}, {240, 96});
    // A bare label without a caption key, unlike the two texts above, because its content is a
    // changing number of seconds.
    auto& count = Builder::Style(countObject.AddComponent<Engine::Label>(), 80, Look::kPrimary, true);
    auto& video = root.AddComponent<SimulatedVideoCard>();
    video.canvas = &canvas;
    video.countdown = &count;
    video.ads = desktop;
    return &video;
}

// The notice of a reminder that came due: a card at the top of the screen with its title and text.
NotificationNotice& BuildNotice(Builder& b, GameServices& services) {
    auto& root = b.scene.CreateObject("NoticeCanvas");
    auto& canvas = Overlay(root, kNoticeOrder);
    auto& card = b.Card(root, {640, 112}, true);  // above the main menu's card
    // Places the card a second time to move it to the top edge; the size is repeated unchanged.
    Builder::Place(card, kTop, {0, -Look::kGap}, {640, 112});
    auto& notice = root.AddComponent<NotificationNotice>();
    // Takes the distance from the card's top as a positive number and negates it. The title covers
    // 12 to 48 and the text 56 to 104, which leaves 8 at the bottom of the 112 card.
    auto label = [&](const char* name, float top, float height, float size, Engine::Color color, bool bold) {
        auto& go = b.Child(card, name);
        Builder::Place(go, kTop, {0, -top}, {592, height});
        return &Builder::Style(go.AddComponent<Engine::Label>(), size, color, bold);
    };
    notice.title = label("Title", 12, 36, Look::kBody, Look::kInk, true);
    notice.text = label("Text", 56, 48, Look::kSmall, Look::kInkSoft, false);
    notice.canvas = &canvas;
    // Valid only because CreateServices has already run; the same holds for the clock the cloud is
    // given.
    notice.notifications = services.notifications.get();
    notice.localization = services.localization.get();
    // Queues the storage notice when a data lock exists and lists something as unwritable. Without
    // a lock, or with an empty list, nothing is added.
    if (services.dataLock && !services.dataLock->Unwritable().empty())
        notice.startNotices.emplace_back("Storage.ReadOnly.Title", "Storage.ReadOnly.Text");
    return notice;
}

}  // namespace

// The UI panels must already exist, since the cloud, the promotion and the leave question look
// them up while being built. Of the returned pointers cloud, promotion and video may be null, so
// callers have to test those; the others are set on every call.
SidePanelsObjects AssembleSidePanels(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                     const ServicesObjects& serviceObjects, const PanelsObjects& panels,
                                     const GameFlowObjects& flow) {
    CreateServices(services);
    Builder b{scene, serviceObjects.captions};
    SidePanelsObjects objects;
    objects.consent = &BuildConsent(b, services);
    objects.review = &BuildReview(b, services, economy, flow);
    objects.cloud = BuildCloud(b, services, economy, serviceObjects, panels);
    objects.promotion = BuildPromotion(b, services, panels);
    objects.notice = &BuildNotice(b, services);
    objects.leave = &BuildLeaveQuestion(b, panels);
    objects.video = BuildVideoCard(b, services);

    auto& timers = scene.CreateObject("Reminders");
    // Added before the time manager, which needs its address. Both share one object and use the
    // same clock and preferences.
    auto& reminders = timers.AddComponent<Managers::PushNotificationManager>();
    reminders._dataManager = economy.dataManager;
    reminders._englishNames = services.namePool.get();
    reminders._notifications = services.notifications.get();
    reminders._clock = services.wallClock.get();
    reminders._localization = services.localization.get();
    reminders._preferences = services.prefs.get();
    objects.reminders = &reminders;
    auto& time = timers.AddComponent<Managers::TimeManager>();
    time._pushNotificationManager = &reminders;
    time._preferences = services.prefs.get();
    time._clock = services.wallClock.get();
    objects.timers = &time;
    return objects;
}

}  // namespace App
