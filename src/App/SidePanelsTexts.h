#pragma once
// The localization keys of the consent, rate-us and cloud-reward panels (shown through the table and refreshed
// when the language changes) and of the reminders. The table test requires every key listed here.

#include <array>
#include <string_view>

namespace App::SidePanelsTexts {

inline constexpr std::array<std::string_view, 19> kLabelKeys{
    "Consent.Title", "Consent.Body",   "Consent.Accept", "Consent.Read",    "Consent.Decline", "RateUs.Title",
    "RateUs.Body",   "RateUs.Accept",  "RateUs.Decline", "Cloud.Reward",    "Leave.Title",     "Leave.Body",
    "Leave.Continue", "Leave.Menu",    "Ads.Simulated.Title", "Ads.Simulated.Body", "Policy.Title", "Policy.Text",
    "Policy.Close",
};

// Shown as they stand.
inline constexpr std::array<std::string_view, 3> kNotificationKeys{"Push.LB.Header", "Push.Usual.Header", "Push.Usual.Body"};
// Formatted with the name of a rival.
inline constexpr std::array<std::string_view, 1> kFormattedKeys{"Push.LB.Body"};

}  // namespace App::SidePanelsTexts
