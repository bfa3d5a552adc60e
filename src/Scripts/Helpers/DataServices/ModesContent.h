#pragma once
// The authored data of the two race modes, read and checked at boot so that a fault stops the game with a
// message naming the file and the entry (Engine::FatalError), instead of surfacing mid-battle:
//
//   KeyDashPreferences.json       the race's level rows: a row with key 0 listing the rivals' paces
//   ObstacleRunPreferences.json   the obstacle run's level rows: a row with key 0 listing the rivals
//   Localization.csv              "KeyDashMode.Count" and a text "KeyDashMode.k" for every k below it;
//                                 "ModeObstacle.Count" and a non-empty text "ModeObstacle.k.i" for every
//                                 level k below count / 4 and wall i from 0 to 3
//
// The scene checks (portal rows of every runner, a rival row per rival controller) run once the modes are
// assembled: CheckRaceRows, CheckPortals.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Data/SO/ModePreferences.h"

namespace Engine {
class GameObject;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Controllers {
class EndLevelController;
}

namespace Assets::Scripts::Helpers::DataServices {

[[nodiscard]] std::unique_ptr<Data::KeyDashPreferencesLibrary> LoadKeyDashPreferences(const std::filesystem::path& file);
[[nodiscard]] std::unique_ptr<Data::ObstacleRunPreferencesLibrary> LoadObstacleRunPreferences(
    const std::filesystem::path& file);

// The texts of the race ("KeyDashMode.") and of the obstacle run ("ModeObstacle."), in every language of the
// table. `source` names the table in errors.
void CheckKeyDashTexts(const Engine::LocalizationTable& table, const std::string& source);
void CheckObstacleTexts(const Engine::LocalizationTable& table, const std::string& source);

// The row with key 0 must list at least `controllers` rivals (and at least two).
void CheckRaceRows(std::size_t rows, std::size_t controllers, const std::string& source);
// Every runner that can finish needs a portal row at `finish`.
void CheckPortals(const Controllers::EndLevelController& finish, const std::vector<const Engine::GameObject*>& runners,
                  const std::string& source);

}  // namespace Assets::Scripts::Helpers::DataServices
