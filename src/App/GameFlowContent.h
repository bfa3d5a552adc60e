#pragma once
// The authored game flow, assets/GameFlow.json:
//   roundCount, defaultRivalCount, useCohort
//   states: [{state, panel}]   the screen states of the state table and the panel shown with each
//   modes:  [{mode, panel}]    the typing modes in authored order (the cohorts index this list)

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace App {

struct GameFlowEntry {
    Assets::Scripts::Enum::LevelManagerEnum state{};
    Assets::Scripts::Enum::PanelTypeEnum panel{};
};

struct GameFlowContent {
    std::string source = "GameFlow.json";  // names the file in messages
    int roundCount = 4;
    int defaultRivalCount = 100;
    bool useCohort = true;
    std::vector<GameFlowEntry> states;
    std::vector<GameFlowEntry> modes;
};

// Reads assets/GameFlow.json; a missing or malformed field throws Engine::FatalError naming the file and field.
GameFlowContent LoadGameFlowContent(const std::filesystem::path& assetsDir);

}  // namespace App
