// The shipped scene's hero shop and coin store, reached the way a player reaches them: through the menu's
// buttons, the cards' toggles and the panels' buttons.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "App/GameApp.h"
#include "App/PanelLook.h"
#include "App/StorageAssembly.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Platform/Application.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"
#include "GameFixture.h"
#include "Scripts/AchievementService.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/ShopPanels.h"
#include "Scripts/Helpers/PoolServices/PersonPool.h"
#include "Scripts/Helpers/ShopServices/PersonShopService.h"
#include "Scripts/Helpers/ShopServices/ShopPages.h"
#include "Scripts/Helpers/ShopServices/ShopSwitcher.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
namespace ShopServices = Assets::Scripts::Helpers::ShopServices;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;
using Enum::PersonType;
using Enum::ProductionType;

// Plays the hero shop and the coin store through the buttons and cards a player uses, then checks
// what is shown against the player data and, after a payment, against the stored save. The
// constructor assembles and boots the scene, steps one frame and looks up the data manager and the
// shop service of each hero kind. The helpers find panels, cards and hero models from there, and
// Tap pairs a click with one frame so that the reaction can be read on the next line. A hero has a
// single model that moves between menu, shop stage and race, so the tests tell where it is in use
// by its parent.
class Shop : public ::testing::Test {
protected:
    Shop() {
        f.RoundsInAuthoredOrder();
        objects = App::AssembleGame(f.scene(), f.services);
        f.scene().Boot();
        f.driver.Step();
        data = f.scene().FindFirst<Managers::DataManager>(true);
        // The kind's enum value is the index, so it has to stay below the array's size of 4. A
        // kind without a service keeps a null entry.
        for (auto* service : f.scene().FindAll<ShopServices::PersonShopService>(true)) tabs[static_cast<int>(service->ProductionType())] = service;
    }
    // The body runs before the members are destroyed, so the game quits while the fixture's scene
    // and services are still there.
    ~Shop() override { App::QuitGame(f.scene(), f.services); }

    Controllers::BaseUIPanelController& Panel(PanelTypeEnum type) { return f.Panel(type); }
    // The cast is to a reference, so a panel of another class throws std::bad_cast here and no
    // caller has to check for null.
    Controllers::MainUIPanelController& Menu() { return dynamic_cast<Controllers::MainUIPanelController&>(Panel(PanelTypeEnum::Main)); }
    Controllers::ShopUIPanelController& ShopPanel() { return dynamic_cast<Controllers::ShopUIPanelController&>(Panel(PanelTypeEnum::Shop)); }
    Controllers::StoreUIController& Store() { return dynamic_cast<Controllers::StoreUIController&>(Panel(PanelTypeEnum::Store)); }
    // Ask only for a kind whose service was found in the constructor; the entry is dereferenced as
    // it is.
    ShopServices::PersonShopService& Tab(ProductionType kind) { return *tabs[static_cast<int>(kind)]; }
    // A card can be found only while its tab is the shown one, because a hidden tab has no pages.
    // Open the shop and the right tab first; otherwise the exception ends the test with a readable
    // reason.
    Engine::Toggle& Card(PersonType hero, ProductionType kind = ProductionType::Bear) {
        auto* cell = Tab(kind).Cell(hero);
        if (!cell) throw std::runtime_error("no card for the hero");
        return *cell->Selectable;
    }
    // This is the bear tab's button, which is enough because the heroes bought or offered in these
    // tests are bears.
    Engine::Button& Buy() { return *Tab(ProductionType::Bear)._buyButton; }
    std::string Text(const char* key) { return Managers::Localize(*f.services.localization, key); }
    // Returns the hero's one pooled model, wherever it currently hangs in the scene. Callers
    // compare its parent to learn whether the menu, the shop stage or the race has it.
    Engine::Transform* Model(PersonType hero) {
        return f.scene().FindFirst<Assets::Scripts::Helpers::PoolServices::PersonPool>(true)->_poolLibrary.Item(hero)->PoolObject.Get();
    }
    void OpenShop() {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // shop closed and the failure recorded.
        ASSERT_TRUE(Menu()._shopOpenButton->Click());
        f.driver.Step(2);
    }
    void Tap(Engine::Toggle& toggle) {
        ASSERT_TRUE(toggle.Click());
        f.driver.Step();
    }
    void Tap(Engine::Button& button) {
        ASSERT_TRUE(button.Click());
        f.driver.Step();
    }
    // A null component counts as not shown. An expectation that something is hidden therefore also
    // passes when it does not exist, which is why the captions are checked both shown and hidden
    // in the course of a test.
    bool Shown(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    int Coins() { return data->PlayerData().CoinBucket.Valuation(); }
    // The balance a panel shows at its top right.
    std::string Balance(const Engine::Component& panel) {
        // Reads the text the player sees, not the player data, by walking from the panel to its
        // Coins child and on to the CoinCount label.
        for (Engine::Transform* child : panel.transform().children())
            if (child->gameObject().name == "Coins")
                for (Engine::Transform* part : child->children())
                    if (auto* label = part->gameObject().GetComponent<Engine::Label>(); label && part->gameObject().name == "CoinCount")
                        return label->text();
        // This can never equal a number, so a panel without a balance fails the comparison with a
        // message that says why.
        return "no balance";
    }
    // A caption of a button by its localization key.
    static Engine::Label* Caption(Engine::Button& button, const char* key) {
        for (Engine::Transform* child : button.transform().children())
            if (child->gameObject().name == key) return child->gameObject().GetComponent<Engine::Label>();
        return nullptr;
    }
    // An unowned hero is in no purse, and the lookup answers None for it.
    bool Owns(PersonType hero) { return data->PlayerData().ItemPurses.GetProduction(hero) != ProductionType::None; }

    // Declared first and so destroyed last; the pointers below lead into its scene.
    AppTest::GameFixture f;
    App::GameFlowObjects objects;
    Managers::DataManager* data = nullptr;
    ShopServices::PersonShopService* tabs[4] = {};
};

TEST_F(Shop, TheMenuOpensTheShopOnTheChosenHerosTabWithTheHeroSelectedAndPreviewed) {
    for (Engine::Button* way : {Menu()._shopOpenButton, Menu()._openStoreButton, Menu()._openStoreFromCoinsButton})
        EXPECT_TRUE(way->IsInteractable());
    EXPECT_TRUE(dynamic_cast<Controllers::ResultsUIPanelController&>(Panel(PanelTypeEnum::Results))._shopButton->interactable);
    OpenShop();
    EXPECT_TRUE(ShopPanel().IsOpen());
    EXPECT_FALSE(Menu().IsOpen());
    // The expectations that follow rest on the starting hero being the brown bear, so a different
    // one stops the test here.
    ASSERT_EQ(data->PlayerData().ActualSkin, PersonType::BearBrown);
    auto* switcher = f.scene().FindFirst<ShopServices::ShopSwitcher>(true);
    EXPECT_TRUE(switcher->View(ProductionType::Bear)->Toggle->isOn());
    EXPECT_TRUE(Card(PersonType::BearBrown).isOn());
    EXPECT_EQ(Tab(ProductionType::Bear)._productionText->text(), Text("Heroes.BearBrown"));
    EXPECT_FALSE(Shown(&Buy()));
    // The two cards show both sides of the lock: the owned hero has none, while the unowned black
    // bear has one.
    EXPECT_FALSE(Shown(Tab(ProductionType::Bear).Cell(PersonType::BearBrown)->LockPointer));
    EXPECT_TRUE(Shown(Tab(ProductionType::Bear).Cell(PersonType::BearBlack)->LockPointer));
    // Only the shown tab's pages exist: White/Green, Blue/Violet, Gold with the bonus heroes; one dot each, the
    // first lit.
    EXPECT_EQ(Tab(ProductionType::Bear).Pages().size(), 3u);
    // Empty, not merely hidden: the human heroes' pages are built only when their tab is chosen.
    EXPECT_TRUE(Tab(ProductionType::Human).Pages().empty());
    const auto& dots = f.scene().FindFirst<ShopServices::ListOfPagesUI>(true)->Dots().Content();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_TRUE(dots.front().Pointer->isOn());
    Engine::Transform* hero = Model(PersonType::BearBrown);
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
    // Opening the shop is enough to bring the chosen hero's model onto the stage; no card has been
    // tapped yet.
    EXPECT_EQ(hero->parent()->gameObject().name, "ShopStage");
    // The shop's own selection is not a player's tap: no hero event is logged until the player taps a card.
    const auto& logged = Managers::AnalyticsManager::Instance().AnalyticsDictionary();
    // The dictionary is held by reference, so the same name shows the new entry after the tap
    // below.
    EXPECT_EQ(logged.count(Managers::AnalyticsManager::_Hero_name), 0u);
    Tap(Card(PersonType::BearBlack));
    EXPECT_EQ(logged.count(Managers::AnalyticsManager::_Hero_name), 1u);
}

TEST_F(Shop, AnotherTabShowsItsOwnPagesAndTheTabOfTheChosenHeroOpensAgainNextTime) {
    OpenShop();
    auto* switcher = f.scene().FindFirst<ShopServices::ShopSwitcher>(true);
    Tap(*switcher->View(ProductionType::Human)->Toggle);
    f.driver.Step();  // the old pages go at the end of the frame
    EXPECT_EQ(Tab(ProductionType::Human).Pages().size(), 3u);
    EXPECT_TRUE(Tab(ProductionType::Bear).Pages().empty());
    // Three dots again, not six: the old tab's dots were replaced and not added to.
    EXPECT_EQ(f.scene().FindFirst<ShopServices::ListOfPagesUI>(true)->Dots().Content().size(), 3u);
    Tap(*ShopPanel()._closeShopButton);
    OpenShop();
    // Looking at the human tab chose no hero, so the shop opens on the kind of the hero in use and
    // not on the tab seen last.
    EXPECT_TRUE(switcher->View(ProductionType::Bear)->Toggle->isOn());
    EXPECT_TRUE(Card(PersonType::BearBrown).isOn());
    EXPECT_TRUE(Model(PersonType::BearBrown)->gameObject().activeInHierarchy());
}

TEST_F(Shop, BuyingWithEnoughCoinsTakesThemChoosesTheHeroSavesItAndTheNextRaceRunsIt) {
    // With 500 coins and a price of 150 the purchase has to leave 350, the figure checked in the
    // player data and in the save.
    data->AddGold(500);
    OpenShop();
    Tap(Card(PersonType::BearBlack));
    EXPECT_TRUE(Shown(&Buy()));
    EXPECT_EQ(Tab(ProductionType::Bear)._priceText->text(), "150");
    // This toggle is on when the coins do not suffice, so off means the hero can be afforded.
    EXPECT_FALSE(Tab(ProductionType::Bear).PurchaseAbilityView->isOn());
    EXPECT_TRUE(Model(PersonType::BearBlack)->gameObject().activeInHierarchy());  // previewed before buying
    EXPECT_FALSE(Owns(PersonType::BearBlack));
    // Up to here the tap on the card only previewed the hero. Ownership, coins and the chosen hero
    // change with this press.
    Tap(Buy());

    // Said at once: the card's lock goes, and the hero card tells the purchase until another card is tapped.
    EXPECT_TRUE(Shown(Tab(ProductionType::Bear)._boughtText));
    EXPECT_EQ(Tab(ProductionType::Bear)._boughtText->text(), Text("Shop.Bought"));
    EXPECT_TRUE(Card(PersonType::BearBlack).isOn());
    EXPECT_TRUE(Owns(PersonType::BearBlack));
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(data->PlayerData().ActualSkin, PersonType::BearBlack);
    EXPECT_FALSE(Shown(&Buy()));
    EXPECT_FALSE(Shown(Tab(ProductionType::Bear).Cell(PersonType::BearBlack)->LockPointer));
    // Read back from storage while the shop is still open, so the purchase must have been saved by
    // itself and not on closing.
    const auto saved = f.services.saves->Load(Managers::DataManager::IDENTIFIER);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["ActualSkin"], "BearBlack");
    EXPECT_EQ((*saved)["CoinBucket"]["Valuation"], 350);

    // Another hero and back: the bought one is now just chosen, for nothing.
    Tap(Card(PersonType::BearBrown));
    EXPECT_FALSE(Shown(Tab(ProductionType::Bear)._boughtText));
    // An owned hero is chosen by the tap on its card alone, with no press of the buy button.
    EXPECT_EQ(data->PlayerData().ActualSkin, PersonType::BearBrown);
    Tap(Card(PersonType::BearBlack));
    EXPECT_FALSE(Shown(&Buy()));
    // Still 350, so choosing the bought hero again costs nothing.
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(data->PlayerData().ActualSkin, PersonType::BearBlack);

    // Back on the menu, the new hero stands there and runs the next race.
    Tap(*ShopPanel()._closeShopButton);
    EXPECT_TRUE(Menu().IsOpen());
    // The model has moved from the shop stage to the menu's player.
    EXPECT_EQ(Model(PersonType::BearBlack)->parent(), &f.scene().FindFirst<Controllers::MainMenuPlayerController>(true)->transform());
    Menu().OpenExtraStateAction.Raise(LevelManagerEnum::FakeLobby, true);
    auto* race = f.scene().FindFirst<Managers::KeyDashLevelManager>(true);
    // Waits at most 60 * 40 = 2400 frames. At frame 900 the lobby is told to start, unless the
    // race is already being played and the loop has ended.
    for (int i = 0; i < 60 * 40 && !race->IsGamePlaying(); ++i) {
        if (i == 60 * 15) Panel(PanelTypeEnum::Lobby).StartGameAction.Raise();
        f.driver.Step();
    }
    ASSERT_TRUE(race->IsGamePlaying());
    // The race took the same pooled model over, so the hero who runs is the one just bought.
    EXPECT_EQ(Model(PersonType::BearBlack)->parent(), &race->_environmentController->PlayerModel()->transform());
}

TEST_F(Shop, TooFewCoinsShowThePriceAsUnaffordableAndTheBuyButtonOpensTheStoreBuyingNothing) {
    OpenShop();
    Tap(Card(PersonType::BearPanda));
    EXPECT_TRUE(Shown(&Buy()));
    // The player has no coins here, so the whole price of 900 is missing. That is the number the
    // card's message is compared with below.
    EXPECT_EQ(Tab(ProductionType::Bear)._priceText->text(), "900");
    EXPECT_TRUE(Tab(ProductionType::Bear).PurchaseAbilityView->isOn());
    // Before it is pressed, the button says where it leads and the card how many coins are missing.
    EXPECT_TRUE(Shown(Caption(Buy(), "Shop.GetCoins")));
    EXPECT_FALSE(Shown(Caption(Buy(), "Shop.Buy")));
    EXPECT_NE(Buy().gameObject().GetComponent<Engine::Image>()->color, App::PanelLook::Look::kPrimary);
    EXPECT_TRUE(Shown(Tab(ProductionType::Bear)._missingCoinsText));
    EXPECT_EQ(Tab(ProductionType::Bear)._missingCoinsText->text(),
              Managers::Localize(*f.services.localization, "Shop.MissingCoins", {"900"}));
    // The same button that would buy leads to the store when coins are short. The checks after it
    // make sure that nothing was taken, given or chosen on the way.
    Tap(Buy());
    EXPECT_TRUE(Store().IsOpen());
    EXPECT_FALSE(ShopPanel().IsOpen());
    EXPECT_FALSE(Owns(PersonType::BearPanda));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(data->PlayerData().ActualSkin, PersonType::BearBrown);
    // The store goes back to the shop it came from, the card still for sale.
    Tap(*Store()._closeStoreButton);
    // The store returns to whichever panel opened it: here the shop, and in the video test the
    // menu.
    EXPECT_TRUE(ShopPanel().IsOpen());
    EXPECT_FALSE(Store().IsOpen());
    Tap(Card(PersonType::BearPanda));
    EXPECT_TRUE(Shown(&Buy()));
    // With the coins, the same card offers the purchase in the primary colour and lacks nothing.
    data->AddGold(1000);
    // The coins arrived while the panda's card was selected. Going to another card and back has
    // the price weighed against the new balance, and 1000 covers 900.
    Tap(Card(PersonType::BearBrown));
    Tap(Card(PersonType::BearPanda));
    EXPECT_TRUE(Shown(Caption(Buy(), "Shop.Buy")));
    EXPECT_FALSE(Shown(Caption(Buy(), "Shop.GetCoins")));
    EXPECT_EQ(Buy().gameObject().GetComponent<Engine::Image>()->color, App::PanelLook::Look::kPrimary);
    EXPECT_FALSE(Shown(Tab(ProductionType::Bear)._missingCoinsText));
}

// The previewed hero is drawn in the hero card, large, in its picture's own colours with its badge; its tint
// goes to the plate behind it. The model itself stands out of the camera's sight.
TEST_F(Shop, ThePreviewShowsTheHeroInItsCardUntintedAndLarge) {
    OpenShop();
    Engine::GameObject* preview = nullptr;
    // The parent is checked below because the name alone does not prove that this is the picture
    // in the hero card.
    for (auto* image : f.scene().FindAll<Engine::Image>(true))
        if (image->gameObject().name == "Preview") preview = &image->gameObject();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->transform().parent()->gameObject().name, "Card") << "the preview stands in the hero card";
    // Looks only at the preview's direct children and gives null for a name that is not there.
    auto part = [&](const char* name) -> Engine::Image* {
        for (Engine::Transform* child : preview->transform().children())
            if (child->gameObject().name == name) return child->gameObject().GetComponent<Engine::Image>();
        return nullptr;
    };
    // Heroes of one kind share their picture: the badge and the plate's tint tell them apart.
    std::set<std::string> badges;
    // Red, green and blue are collected as a tuple so that the set can order them; alpha plays no
    // part in telling the plates apart.
    std::set<std::tuple<float, float, float>> plates;
    for (PersonType hero : {PersonType::BearBrown, PersonType::BearBlack, PersonType::BearBlue}) {
        Tap(Card(hero));
        f.driver.Step();
        Engine::Transform* model = Model(hero);
        const auto* body = model->gameObject().GetComponent<Engine::SpriteRenderer>();
        Engine::Image* picture = part("Hero");
        ASSERT_NE(picture, nullptr);
        // The picture has to be the model's own, since the model itself is out of view and the
        // card is where the player sees the hero.
        EXPECT_EQ(picture->sprite.name, body->sprite.name) << Enum::NameOf(hero);
        EXPECT_EQ(picture->color, Engine::Color::White()) << Enum::NameOf(hero);
        EXPECT_GE(picture->Size().y, 128.0f);
        EXPECT_FALSE(part("Badge")->sprite.empty()) << Enum::NameOf(hero);
        badges.insert(part("Badge")->sprite.name);
        const Engine::Color plate = part("Plate")->color;
        plates.insert({plate.r, plate.g, plate.b});
        EXPECT_TRUE(preview->activeInHierarchy());
        EXPECT_LT(model->position().y, -40.0f) << "the model stands out of sight, below the stage";
    }
    // Sets drop duplicates, so a size of 3 means that no two of the three heroes look the same;
    // one shared badge would leave 2.
    EXPECT_EQ(badges.size(), 3u);
    EXPECT_EQ(plates.size(), 3u);
}

TEST_F(Shop, ABonusHeroShowsItsProgressUntilItsAchievementIsCompleteAndIsThenTakenForFree) {
    auto* achievements = f.scene().FindFirst<Assets::Scripts::AchievementService>(true);
    auto* record = achievements->GetAchievement(Enum::InteractionEvents::OnPoliceSkinPlayed);
    ASSERT_NE(record, nullptr);
    // A target above 1 is needed for a value of 1 to be progress and not already completion.
    ASSERT_GT(record->TargetCount, 1);
    // The progress is written straight into the record, which saves playing the rounds that would
    // earn it.
    record->CurrentValue = 1;
    OpenShop();
    Tap(Card(PersonType::BearSheriff));
    auto* progress = Tab(ProductionType::Bear)._achievementText;
    EXPECT_TRUE(Shown(progress));
    // The caption is followed on a second line by the count, so a target of 5 would read 1/5.
    EXPECT_EQ(progress->text(), Text("Achievement.OnPoliceSkinPlayed") + "\n1/" + std::to_string(record->TargetCount));
    EXPECT_TRUE(Shown(&Buy()));  // it can still be bought
    EXPECT_FALSE(Owns(PersonType::BearSheriff));

    // Completed while the shop is away: the card points at it, and a tap takes it.
    Tap(*ShopPanel()._closeShopButton);
    record->CurrentValue = record->TargetCount;
    OpenShop();
    // The cell is looked up after the shop has opened again, because the pages are built anew and
    // an earlier pointer might lead to a cell that is gone.
    auto* cell = Tab(ProductionType::Bear).Cell(PersonType::BearSheriff);
    EXPECT_TRUE(Shown(cell->AchievementPointer));
    // This tap alone takes the hero. The buy button is never pressed and the balance stays at 0.
    Tap(*cell->Selectable);
    EXPECT_TRUE(Owns(PersonType::BearSheriff));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(data->PlayerData().ActualSkin, PersonType::BearSheriff);
    EXPECT_FALSE(Shown(cell->AchievementPointer));
    EXPECT_FALSE(Shown(cell->LockPointer));
    EXPECT_FALSE(Shown(progress));
    EXPECT_FALSE(Shown(&Buy()));
}

TEST_F(Shop, TheStoreVideoPaysItsCoinsOncePerWatchedVideoAndNothingForOneClosedEarly) {
    auto* app = dynamic_cast<Engine::FakeApplication*>(f.services.application.get());
    auto* mediation = dynamic_cast<Engine::FakeAdsMediation*>(f.services.ads.get());
    ASSERT_TRUE(app && mediation);
    // The fakes stand for a device that is online with a video loaded, and both are set before the
    // store opens.
    app->reachability = Engine::InternetReachability::ReachableViaLocalAreaNetwork;
    mediation->rewardedReady = true;
    Tap(*Menu()._openStoreFromCoinsButton);
    ASSERT_TRUE(Store().IsOpen());
    EXPECT_EQ(Store()._adsGoldCount, 600);

    EXPECT_EQ(Balance(Store()), "0");
    Tap(*Store()._adsStoreCoinsButton);
    // The tap only starts the video; its end is reported by hand here, and the coins are expected
    // after that.
    mediation->CompleteRewardedVideo();
    f.driver.Step(2);
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(Balance(Store()), "600") << "the store shows the balance";
    // Sixty more frames would bring out a reward that is paid again on a later frame.
    f.driver.Step(60);
    EXPECT_EQ(Coins(), 600);  // once, however long after

    Tap(*Store()._adsStoreCoinsButton);
    // Closing before the end counts as not watched, so the balance has to stay at 600.
    mediation->CloseRewardedVideo();
    f.driver.Step(2);
    EXPECT_EQ(Coins(), 600);

    Tap(*Store()._adsStoreCoinsButton);
    mediation->CompleteRewardedVideo();
    f.driver.Step(2);
    // 600 + 600 = 1200: the video closed early neither paid nor kept the next one from paying.
    EXPECT_EQ(Coins(), 1200);
    EXPECT_TRUE(Store().IsOpen());
    const auto saved = f.services.saves->Load(Managers::DataManager::IDENTIFIER);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["CoinBucket"]["Valuation"], 1200);

    // Opened from the menu, the store goes back to it.
    Tap(*Store()._closeStoreButton);
    EXPECT_TRUE(Menu().IsOpen());
    OpenShop();
    // The shop reads the same balance as the store, so coins earned in one show in the other.
    EXPECT_EQ(Balance(ShopPanel()), "1200") << "the shop shows the balance";
}

TEST_F(Shop, ClosingTheShopOpensTheMainMenuPanelAndState) {
    OpenShop();
    Tap(*ShopPanel()._closeShopButton);
    EXPECT_FALSE(ShopPanel().IsOpen());
    // The panel is only half of the return; the model's parent, checked next, shows that the
    // menu's player has its hero back.
    EXPECT_TRUE(Menu().IsOpen());
    // The previewed hero went back, so the menu's hero is the chosen one's own model.
    EXPECT_EQ(Model(PersonType::BearBrown)->parent(), &f.scene().FindFirst<Controllers::MainMenuPlayerController>(true)->transform());
}

}  // namespace
