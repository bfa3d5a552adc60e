#pragma once
// Builds a row of models from a template object, _offset apart, and keeps them until cleared.

#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Scene.h"

namespace Assets::Scripts {

template <class TModel>
class ModelBuilder : public Engine::Component {
public:
    // Authored
    Engine::Transform* _parent = nullptr;     // default parent of the models
    Engine::Vector3 _offset{10, 0, 0};        // distance between neighbouring models
    Engine::Prefab<TModel> _itemPrefab;       // the template object

    // Builds `count` models under `parent` and answers the builder's list.
    virtual std::vector<TModel*>& CreateModels(int count, Engine::Transform* parent) = 0;

    // Destroys every model built so far (each at once, in list order) and empties the list.
    virtual void ClearModels() {
        for (TModel* model : _models) {
            if (model && !model->IsDestroyed()) scene().Destroy(model->gameObject());
        }
        _models.clear();
    }

    [[nodiscard]] const std::vector<TModel*>& Models() const { return _models; }

protected:
    std::vector<TModel*> _models;  // the models built so far, in build order
};

}  // namespace Assets::Scripts
