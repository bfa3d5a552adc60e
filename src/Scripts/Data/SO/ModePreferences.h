#pragma once
// The level rows of the two race modes. Each row lists the rivals' settings; the modes overwrite TimeToWrite
// of the rows they use at every round set-up, so the values stay changed in memory until the next one.

#include <vector>

#include "Scripts/Data/SO/PreferencesLibrary.h"

namespace Assets::Scripts::Data {

// One rival of the KeyDash race.
class KeyDashEnemySetupData {
public:
    // Authored
    float _timeToWriteSymbol = 0.5f;  // seconds per character; the editor offers 0 to 1, not enforced

    [[nodiscard]] float TimeToWrite() const { return _timeToWriteSymbol; }
    void TimeToWrite(float value) { _timeToWriteSymbol = value; }
};

class KeyDashPreferencesBucket : public PreferencesBucket {
public:
    // Authored
    std::vector<KeyDashEnemySetupData> _keyDashEnemySetupDatas;

    [[nodiscard]] std::vector<KeyDashEnemySetupData>& KeyDashEnemySetupDatas() { return _keyDashEnemySetupDatas; }
};

class KeyDashPreferencesLibrary : public PreferencesLibrary<KeyDashPreferencesBucket> {};

// One rival of the obstacle run.
class TypeWithObstaclesEnemySetupData {
public:
    // Authored
    float _enemySpeed = 3.5f;   // the runner's upper speed bound
    float _timeToWrite = 0.5f;  // seconds per wall; the editor offers 0 to 1, not enforced

    [[nodiscard]] float EnemySpeed() const { return _enemySpeed; }
    [[nodiscard]] float TimeToWrite() const { return _timeToWrite; }
    void TimeToWrite(float value) { _timeToWrite = value; }
};

class ObstacleRunPreferencesBucket : public PreferencesBucket {
public:
    // Authored
    std::vector<TypeWithObstaclesEnemySetupData> _enemySetupDatas;

    [[nodiscard]] std::vector<TypeWithObstaclesEnemySetupData>& EnemySetupData() { return _enemySetupDatas; }
};

class ObstacleRunPreferencesLibrary : public PreferencesLibrary<ObstacleRunPreferencesBucket> {};

}  // namespace Assets::Scripts::Data
