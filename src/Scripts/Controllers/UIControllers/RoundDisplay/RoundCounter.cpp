/*
 * Shows the current round out of the battle's total as "n/total" when a level has loaded.
 */
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundCounter.h"

#include "Engine/UI/Label.h"
#include "Scripts/Data/LevelData.h"

namespace Assets::Scripts::Controllers {

void DisplayableLevelCountUI::SetCell(int number, const Engine::Sprite&, Corvel::Interfaces::IMarkable<Enum::LevelManagerEvents>*) {
    _levelCount = number;
}

void DisplayableLevelCountUI::SetProgress(int n) {
    if (_levelText) _levelText->SetText(std::to_string(n) + "/" + std::to_string(_levelCount));
}

void RoundCounter::RequireUpdate(const Packer& args) {
    if (args.Event != Enum::GameManagerEvents::OnLevelLoaded || !args.LevelData || !_levelView) return;
    const Data::LevelData& level = *args.LevelData;
    if (level.LevelCount <= 0) return;  // a battle without rounds has nothing to count
    // Must precede SetProgress, which prints the total stored here.
    _levelView->SetCell(level.LevelCount, {}, nullptr);
    // Wraps a running level number into a 1-based round: with 5 rounds, level 7 shows 2/5, and
    // level 10 leaves remainder 0 and shows 5/5.
    const int r = level.CurrentLevel % level.LevelCount;
    _levelView->SetProgress(r == 0 ? level.LevelCount : r);
}

}  // namespace Assets::Scripts::Controllers
