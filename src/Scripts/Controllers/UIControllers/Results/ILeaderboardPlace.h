#pragma once

namespace Assets::Scripts::Controllers {

// What the results screen asks the leaderboard panel: the 1-based place a speed would take on the online
// board, or 0 (offline, or no record it beats). The leaderboard panel implements it.
class ILeaderboardPlace {
public:
    virtual ~ILeaderboardPlace() = default;
    [[nodiscard]] virtual int GetUserPlace(double speed) const = 0;
};

}  // namespace Assets::Scripts::Controllers
