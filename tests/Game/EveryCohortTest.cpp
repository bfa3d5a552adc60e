// Whole-game checks: the shipped scene played by the harness through the injected-key path, for every cohort
// order of the shipped library at 3, 6 and 12 characters a second, two battles each; and a slow typist's
// lost rounds, whose lose panel leads where it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"
#include "PlayedGame.h"
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"
#include "Scripts/Controllers/EndLevelControllers/KeyDashEndLevelController.h"
#include "Scripts/Controllers/EnvironmentControllers/KeyDashEnvironmentController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/ResultRecorder.h"

namespace {

using namespace AppTest::PlayedGameNames;
using AppTest::PlayedGame;
using Enum::PanelTypeEnum;

struct CohortCase {
    std::string letter;
    std::vector<int> order;
    float rate;
};

std::vector<CohortCase> Cases() {
    const auto library = Assets::Scripts::Helpers::DataServices::LoadCohortLibrary(std::filesystem::path(TB_ASSETS_DIR) / "Cohorts.json");
    std::vector<CohortCase> cases;
    for (const auto& cohort : library->Cohorts)
        for (float rate : {3.0f, 6.0f, 12.0f}) cases.push_back({std::string(Enum::NameOf(cohort.CohortEnum)), cohort.Values, rate});
    return cases;
}

PanelTypeEnum Shown(PlayedGame& game) {
    const auto* ui = game.f.scene().FindFirst<Controllers::UIController>(true);
    const auto* panel = ui ? ui->CurrentMainPanel() : nullptr;
    return panel ? panel->PanelType() : PanelTypeEnum::Default;
}

bool IsOpen(PlayedGame& game, PanelTypeEnum type) {
    for (auto* p : game.f.scene().FindAll<Controllers::BaseUIPanelController>(true))
        if (p->PanelType() == type && p->IsOpen()) return true;
    return false;
}

// The amount a label shows, as the player reads it (digits only; -1 when it shows none).
int AmountShown(const Engine::Label* label) {
    if (!label || !label->gameObject().activeInHierarchy()) return -1;
    std::string digits;
    for (char c : label->text())
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

// Every coin reward the screens show the player, as the player takes it: the amount on the win panel's Take
// button when it is pressed, and each chest's amount once it shows in the chest room.
class RewardsShown final : public Engine::Component {
public:
    void Watch(Engine::Scene& scene) {
        roulette_ = scene.FindFirst<Controllers::RouletteViewUI>(true);
        chests_ = scene.FindFirst<Assets::Scripts::UIElements::ChestRoomUIContainer>(true);
        if (roulette_ && roulette_->_skipBtn)
            roulette_->_skipBtn->onClick.AddListener(this, [this] { Take(AmountShown(roulette_->_skipBtnText), "Take"); });
    }
    // After each frame: the chests opened in this visit of the room (`roomOpen`) whose amount now shows.
    void AfterFrame(bool roomOpen) {
        if (!roomOpen || !chests_) {
            counted_.clear();
            return;
        }
        counted_.resize(chests_->Elements.size());
        for (std::size_t i = 0; i < chests_->Elements.size(); ++i) {
            const auto* chest = chests_->Elements[i];
            const int amount = chest ? AmountShown(chest->Text()) : -1;
            if (amount < 0 || counted_[i]) continue;
            counted_[i] = true;
            Take(amount, "chest " + std::to_string(i));
        }
    }
    // What was shown since the last call, and its sum.
    int Collect(std::string* what) {
        *what = what_;
        what_.clear();
        return std::exchange(sum_, 0);
    }

private:
    void Take(int amount, const std::string& where) {
        EXPECT_GE(amount, 0) << where << " shows no amount";
        sum_ += std::max(amount, 0);
        what_ += " " + where + " " + std::to_string(amount);
    }

    Controllers::RouletteViewUI* roulette_ = nullptr;
    Assets::Scripts::UIElements::ChestRoomUIContainer* chests_ = nullptr;
    std::vector<bool> counted_;
    int sum_ = 0;
    std::string what_;
};

class EveryCohort : public ::testing::TestWithParam<CohortCase> {};

// Two battles of a new player: every round is decided by its own mode's runners, every battle that reaches the
// results lists exactly its four rounds, the stored best is the best battle average once the results have
// been shown, and the coins after each battle are the coins before it and every reward the screens showed.
TEST_P(EveryCohort, PlaysTwoBattles) {
    const CohortCase& c = GetParam();
    PlayedGame game(c.order);
    Engine::Scene& scene = game.f.scene();
    auto* recorder = scene.FindFirst<Assets::Scripts::ResultRecorder>(true);
    auto& record = scene.FindFirst<Managers::DataManager>(true)->PlayerData();
    auto* finish = scene.FindFirst<Controllers::KeyDashEndLevelController>(true);
    const Engine::Transform& raceHero = scene.FindFirst<Managers::KeyDashLevelManager>(true)->_environmentController->PlayerModel()->transform();
    std::vector<float> crossings;  // how far the race's hero was from the line when its crossing was heard
    Engine::Subscription crossed = finish->PlayerFinishAction.Connect(
        [&] { crossings.push_back(finish->transform().position().x - raceHero.position().x); });

    std::vector<std::string> strangers;
    std::vector<std::size_t> listed;
    std::vector<double> averages;
    double bestWhenShown = 0;
    int ended = 0;
    bool lostRound = false;
    auto& rewards = scene.CreateObject("RewardsShown").AddComponent<RewardsShown>();
    rewards.Watch(scene);
    const auto coins = [&] { return record.CoinBucket.Valuation(); };
    int coinsBefore = coins();
    const auto battleOver = [&] {
        std::string shown;
        const int paid = rewards.Collect(&shown);
        EXPECT_EQ(coins(), coinsBefore + paid) << "battle " << ended + 1 << ", shown:" << shown;
        coinsBefore = coins();
        ++ended;
    };

    PanelTypeEnum last = Shown(game);
    const bool done = game.PlayUntil(
        c.rate, [&] { return ended >= 2; },
        [&] {
            const LevelManagerEnum now = game.Playing();
            if (now != LevelManagerEnum::Default)
                for (const std::string& name : game.ActiveRunners())
                    if (!name.starts_with(AppTest::PrefixOf(now))) strangers.push_back(name + " in " + std::string(Enum::NameOf(now)));
            lostRound = lostRound || IsOpen(game, PanelTypeEnum::Loose);
            rewards.AfterFrame(IsOpen(game, PanelTypeEnum::Interstitial));
            const PanelTypeEnum shown = Shown(game);
            if (shown == last) return;
            if (shown == PanelTypeEnum::Results) {
                listed.push_back(recorder->TypeSpeeds().size());
                averages.push_back(recorder->AverageSpeed());
                bestWhenShown = record.AveragePrintSpeed;
            } else if (last == PanelTypeEnum::Results) {
                EXPECT_DOUBLE_EQ(record.AveragePrintSpeed, std::max(bestWhenShown, averages.back())) << "battle " << ended + 1;
                battleOver();
            } else if (shown == PanelTypeEnum::Main && lostRound) {
                battleOver();  // a battle lost before its last round ends at the menu
            }
            if (shown == PanelTypeEnum::Main) lostRound = false;
            last = shown;
        },
        60 * 60 * 10);
    ASSERT_TRUE(done) << "two battles were not over in ten minutes; the last screen: " << Enum::NameOf(last);
    EXPECT_EQ(strangers, std::vector<std::string>{});
    for (float behind : crossings) {
        EXPECT_GE(behind, 0.0f);
        EXPECT_LT(behind, 1.0f);
    }
    for (std::size_t n : listed) EXPECT_EQ(n, 4u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryCohort, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return "Cohort" + info.param.letter + "At" + std::to_string(static_cast<int>(info.param.rate));
});

// A slow typist (1 character a second against a stored 6) loses the race; the lose panel's menu leads to the
// menu outside a battle's last round, and to the results, with the four rounds, after it.
TEST(SlowTypist, LosesAndTheLosePanelLeadsToTheMenuOrAfterTheLastRoundToTheResults) {
    {
        PlayedGame game({0, 1, 2, 3}, 6.0f);
        std::vector<PanelTypeEnum> screens;
        const bool done = game.PlayUntil(
            1.0f, [&] { return !screens.empty() && screens.back() == PanelTypeEnum::Main && game.results.size() == 1; },
            [&] {
                const PanelTypeEnum shown = IsOpen(game, PanelTypeEnum::Loose) ? PanelTypeEnum::Loose : Shown(game);
                if (screens.empty() || screens.back() != shown) screens.push_back(shown);
            },
            60 * 120);
        ASSERT_TRUE(done);
        ASSERT_EQ(game.results, (std::vector<PlayedGame::Result>{{LevelManagerEnum::KeyDash, false}}));
        const auto lose = std::find(screens.begin(), screens.end(), PanelTypeEnum::Loose);
        ASSERT_NE(lose, screens.end());
        EXPECT_EQ(lose[1], PanelTypeEnum::Main);
        EXPECT_EQ(game.objects.gameManager->CurrentRound(), 1);
    }
    {
        PlayedGame game({1, 2, 3, 0});  // the race last, its rivals far quicker than the player
        game.f.scene().FindFirst<Managers::DataManager>(true)->SaveMechanicsAverageSpeed(LevelManagerEnum::KeyDash, 30.0f);
        auto* recorder = game.f.scene().FindFirst<Assets::Scripts::ResultRecorder>(true);
        bool resultsAfterLoss = false;
        std::size_t listed = 0;
        const bool done = game.PlayUntil(
            6.0f, [&] { return resultsAfterLoss; },
            [&] {
                if (game.results.size() == 4 && Shown(game) == PanelTypeEnum::Results) {
                    resultsAfterLoss = true;
                    listed = recorder->TypeSpeeds().size();
                }
            },
            60 * 300);
        ASSERT_TRUE(done);
        EXPECT_EQ(game.results.back(), (PlayedGame::Result{LevelManagerEnum::KeyDash, false}));
        EXPECT_EQ(listed, 4u);
    }
}

}  // namespace
