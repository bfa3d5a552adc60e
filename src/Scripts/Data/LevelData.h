#pragma once
// Where a battle stands: the number of rounds of a battle and the running round number, which goes on from
// battle to battle (5, 6, ... in the second) and is reset to 1 only on the way back to the menu.

namespace Assets::Scripts::Data {

class LevelData {
public:
    LevelData(int currentLevel, int levelCount) : LevelCount(levelCount), CurrentLevel(currentLevel) {}

    int LevelCount;
    int CurrentLevel;
};

}  // namespace Assets::Scripts::Data
