#pragma once
// The authored data of the round screens and the scene's dressing:
//   Tutorials.json    how long each mode's hint and urge text stay (the countdown's tutorial library)
//   Decorations.json  the sky and fog per game mode, and per colour scheme the sky, fog, track and obstacle
//                     materials with the look of the standings' cells
// Every read is validated (JsonReader): a missing or malformed field stops the start with the file and field.

#include <filesystem>
#include <memory>
#include <vector>

#include "Engine/Rendering/Material.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundStarter.h"
#include "Scripts/Helpers/Decorators/SceneDecorators.h"
#include "Scripts/UIElements/Displayables/StandingsCells.h"

namespace Assets::Scripts::Helpers::DataServices {

class JsonReader;

struct DisplayContent {
    // Declared first: the libraries below point into it, and it must outlive them.
    Engine::MaterialStore Materials;
    Controllers::TutorialLibrary Tutorials;
    EnvironmentDecoratorLibrary Environments;
    MechanicsMaterialLibrary Schemes;
    Controllers::UnitCellColorizedLibrary CellLooks;
    std::vector<Enum::ColorScheme> SchemeList;  // the schemes authored, in file order, for the modes to draw from

    DisplayContent() = default;
    DisplayContent(const DisplayContent&) = delete;
    DisplayContent& operator=(const DisplayContent&) = delete;
};

// "#RRGGBB" or "#RRGGBBAA"; anything else fails the read naming the field.
[[nodiscard]] Engine::Color ReadColor(const JsonReader& reader, std::string_view field);

[[nodiscard]] std::unique_ptr<DisplayContent> LoadDisplayContent(const std::filesystem::path& assetsDir);

}  // namespace Assets::Scripts::Helpers::DataServices
