/*
 * Measures elapsed time against two stamps in the preference store, one for the calendar reward
 * and one for energy. The calendar side loads its stamp, compares it with the clock and then
 * raises its signal; the energy side does everything in one call that returns a count. Without a
 * clock the time reads 0, and both checks treat a stamp of 0 as no stamp.
 */
#include "Scripts/Managers/TimeManager.h"

#include <charconv>
#include <string>

#include "Engine/Storage/PreferenceStore.h"
#include "Engine/WallClock.h"

namespace Assets::Scripts::Managers {

std::int64_t TimeManager::Now() const { return _clock ? _clock->UnixMilliseconds() : 0; }

// On failure the stamp is left untouched, so the caller keeps the value it had. The number must
// use up the whole text: "12x" is refused although 12 parses.
bool TimeManager::Read(std::string_view key, std::int64_t& stamp) const {
    if (!_preferences || !_preferences->HasKey(key)) return false;
    const std::string text = _preferences->GetString(key);
    std::int64_t value = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || at != text.data() + text.size()) return false;  // not ours: as missing
    stamp = value;
    return true;
}

void TimeManager::Write(std::string_view key, std::int64_t stamp) {
    if (_preferences) _preferences->SetString(key, std::to_string(stamp));
}

void TimeManager::StartLoadCalendarTimeData() {
    Read(CALENDAR_IDENTIFIER, _calendarRewardMilliseconds);
    CheckCalendar();
    CalendarTimeDataLoadedAction.Raise();
}

void TimeManager::CheckCalendar() {
    if (_calendarRewardMilliseconds == 0) return;
    const std::int64_t passed = Now() - _calendarRewardMilliseconds;
    // The period must be exceeded: at 20000 ms, exactly 20000 passed is not ready and leaves 0
    // remaining, while 5000 leaves 15000.
    if (static_cast<double>(passed) > static_cast<double>(_calendarRewardReloadTime)) {
        IsCalendarRewardReady = true;
    } else {
        _calendarRemaining = static_cast<std::int64_t>(_calendarRewardReloadTime) - passed;
    }
}

void TimeManager::SetCalendarRewardFullTimeNotification() {
    _calendarRewardMilliseconds = Now();
    Write(CALENDAR_IDENTIFIER, _calendarRewardMilliseconds);
    IsCalendarRewardReady = false;
}

int TimeManager::CheckEnergyTimeData() {
    if (!Read(ENERGY_IDENTIFIER, _energyRewardMilliseconds)) {
        _energyRewardMilliseconds = Now();
        Write(ENERGY_IDENTIFIER, _energyRewardMilliseconds);
    }
    const std::int64_t passed = Now() - _energyRewardMilliseconds;
    // The reload time is the divisor below, so zero or less ends here.
    if (_energyRewardMilliseconds == 0 || _energyRecoveryReloadTime <= 0 ||
        static_cast<double>(passed) <= static_cast<double>(_energyRecoveryReloadTime))
        return 0;
    _energyRewardMilliseconds = Now();
    Write(ENERGY_IDENTIFIER, _energyRewardMilliseconds);
    // Truncated to whole periods: 75000 ms passed at 30000 a period gives 2.
    return static_cast<int>(static_cast<double>(passed) / static_cast<double>(_energyRecoveryReloadTime));
}

void TimeManager::SetFullEnergyNotification(int energyNeeded) {
    // What a reminder of full energy would wait for; this game schedules none.
    [[maybe_unused]] const double span = static_cast<double>(_energyRecoveryReloadTime) * energyNeeded;
}

}  // namespace Assets::Scripts::Managers
