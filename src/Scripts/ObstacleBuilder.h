#pragma once
// The row builders of the obstacle run: ObstacleBuilder puts up the word walls of one lane, _offset apart
// (10 units along x by default); ItemBuilder keeps a short queue of spawned items (no mode uses it).

#include "Scripts/ModelBuilder.h"
#include "Scripts/Models/ItemModel.h"
#include "Scripts/Models/ObstacleModel.h"

namespace Assets::Scripts {

class ObstacleBuilder : public ModelBuilder<Models::ObstacleModel> {
public:
    // Authored
    int _layer = 0;  // the physics layer of every wall it builds

    // Destroys the walls built before, then builds `count` standing walls under `parent` (or _parent).
    std::vector<Models::ObstacleModel*>& CreateModels(int count, Engine::Transform* parent) override;
    [[nodiscard]] std::vector<Models::ObstacleModel*>& ObstacleWithTextModels() { return _models; }
};

class ItemBuilder : public ModelBuilder<Models::ItemModel> {
public:
    // Authored
    Engine::Transform* _spawnPoint = nullptr;
    int _maxCount = 5;

    std::vector<Models::ItemModel*>& CreateModels(int count, Engine::Transform* parent) override;
    // Destroys the oldest item, only while more than _maxCount exist.
    void ClearModels() override;
};

}  // namespace Assets::Scripts
