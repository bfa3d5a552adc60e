/*
 * Draws a rival's nickname, from the list or generated.
 */
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"

#include "Engine/Random.h"

namespace Assets::Scripts::Data {

std::string PoolNameDataSO::GetRandomName(Engine::Random& random) const {
    const int count = static_cast<int>(_namesList.size());
    // With 10 names the index runs from 0 to 14: ten listed names, five generated.
    const int index = random.Range(0, count * 3 / 2);
    if (index < count) return _namesList[static_cast<std::size_t>(index)];
    return "Player_" + std::to_string(random.Range(0, 100));
}

}  // namespace Assets::Scripts::Data
