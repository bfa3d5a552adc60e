#pragma once
// The rival name pool: nicknames for the rivals' tags and the leaderboard notification. About one name in
// three drawn is a generated "Player_" name, as a real lobby would show.

#include <string>
#include <vector>

#include "Engine/Object.h"

namespace Engine {
class Random;
}

namespace Assets::Scripts::Data {

class PoolNameDataSO final : public Engine::Asset {
public:
    // Authored
    std::vector<std::string> _namesList;  // UTF-8

    // Draws an index from 0 to count * 3 / 2 - 1: below count, that name; otherwise "Player_" and a number
    // from 0 to 99. An empty pool yields only generated names.
    [[nodiscard]] std::string GetRandomName(Engine::Random& random) const;
};

}  // namespace Assets::Scripts::Data
