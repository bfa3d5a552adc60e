/*
 * Spawns evenly spaced rows of prefabs and returns a reference to the builder's own list, which
 * the next CreateModels call changes. Clearing comes first in both builders, but ItemBuilder's own
 * ClearModels may keep earlier items.
 */
#include "Scripts/ObstacleBuilder.h"

#include "Engine/Transform.h"

namespace Assets::Scripts {

std::vector<Models::ObstacleModel*>& ObstacleBuilder::CreateModels(int count, Engine::Transform* parent) {
    ClearModels();
    if (!parent) parent = _parent;
    const Engine::Vector3 base = parent ? parent->position() : Engine::Vector3{};
    for (int i = 0; i < count; ++i) {
        Models::ObstacleModel& wall = _itemPrefab.Instantiate(scene(), parent, base + _offset * static_cast<float>(i));
        wall.EnableObstacle(true);
        // The wall passes Layer to its blocks only while SetTowerLength creates them, so that call
        // has to come after this line.
        wall.Layer = _layer;
        _models.push_back(&wall);
    }
    return _models;
}

std::vector<Models::ItemModel*>& ItemBuilder::CreateModels(int count, Engine::Transform* parent) {
    ClearModels();
    if (!parent) parent = _parent;
    const Engine::Vector3 base = _spawnPoint ? _spawnPoint->position() : Engine::Vector3{};
    for (int i = 0; i < count; ++i)
        _models.push_back(&_itemPrefab.Instantiate(scene(), parent, base + _offset * static_cast<float>(i)));
    return _models;
}

void ItemBuilder::ClearModels() {
    // At most one item goes per call, and the check precedes the new spawns: with a maximum of 5
    // and 6 items held, CreateModels(2) drops one and ends with 7.
    if (static_cast<int>(_models.size()) <= _maxCount) return;
    Models::ItemModel* oldest = _models.front();
    _models.erase(_models.begin());
    if (oldest && !oldest->IsDestroyed()) scene().Destroy(oldest->gameObject());
}

}  // namespace Assets::Scripts
