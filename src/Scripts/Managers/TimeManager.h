#pragma once
// Calendar-reward and energy timers kept in the preference store. Nothing in the game calls it; it is kept
// with the scene for the features that will.
//
// The stamps are Unix milliseconds. They are stored as decimal text: a 32-bit number of the store would round
// a stamp of today to about two minutes, far coarser than the timers' own periods.

#include <cstdint>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Signal.h"

namespace Engine {
class IPreferenceStore;
class IWallClock;
}  // namespace Engine

namespace Assets::Scripts::Managers {

class PushNotificationManager;

class TimeManager : public Engine::Component {
public:
    // Authored
    PushNotificationManager* _pushNotificationManager = nullptr;  // not used
    float _calendarRewardReloadTime = 20'000;  // milliseconds
    float _energyRecoveryReloadTime = 30'000;  // milliseconds
    // Platform services (not owned).
    Engine::IPreferenceStore* _preferences = nullptr;
    const Engine::IWallClock* _clock = nullptr;

    static constexpr std::string_view CALENDAR_IDENTIFIER = "CalendarRewardTime";
    static constexpr std::string_view ENERGY_IDENTIFIER = "EnergyRecoveryTime";

    // Raised by StartLoadCalendarTimeData once the stamp is read and checked.
    Engine::Signal<> CalendarTimeDataLoadedAction;
    bool IsCalendarRewardReady = false;

    void StartLoadCalendarTimeData();
    // The calendar reward was taken: the stamp becomes now and the reward is not ready.
    void SetCalendarRewardFullTimeNotification();
    // Whole energy periods passed since the stamp; the stamp restarts when at least one passed.
    int CheckEnergyTimeData();
    // The time until the energy is full; nothing is scheduled.
    void SetFullEnergyNotification(int energyNeeded);

    [[nodiscard]] std::int64_t CalendarStamp() const { return _calendarRewardMilliseconds; }
    [[nodiscard]] std::int64_t CalendarRemaining() const { return _calendarRemaining; }

private:
    void CheckCalendar();
    [[nodiscard]] std::int64_t Now() const;
    bool Read(std::string_view key, std::int64_t& stamp) const;
    void Write(std::string_view key, std::int64_t stamp);

    std::int64_t _calendarRewardMilliseconds = 0;
    std::int64_t _energyRewardMilliseconds = 0;
    std::int64_t _calendarRemaining = 0;
};

}  // namespace Assets::Scripts::Managers
