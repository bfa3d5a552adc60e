#pragma once
// A rival of a typing mode: drives one rival runner (TModel) toward its finish (TEndController).
//
// EnemyFinishAction is raised by the concrete controller when its runner has finished, with the runner and
// this controller. The rival manager connects to it between its StartGame and EndGame only.

#include <vector>

#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/Markable.h"

namespace Assets::Scripts::Controllers {

template <class TModel, class TEndController>
class EnemyController : public Engine::Component, public Corvel::Interfaces::IResponsible<Markable*> {
public:
    using Model = TModel;
    using End = TEndController;

    // Authored
    TModel* _enemyModel = nullptr;  // the rival's runner

    Engine::Signal<TModel&, EnemyController&> EnemyFinishAction;

    // The finish this rival runs to; none in the base.
    [[nodiscard]] virtual TEndController* EndController() const { return nullptr; }
    virtual void StartGame() = 0;
    virtual void OnEndGame() = 0;
    virtual void EnableModel(bool isEnable) = 0;
    [[nodiscard]] std::vector<Markable*> GetElements() override = 0;

    [[nodiscard]] bool IsGamePlaying() const { return _isGamePlaying; }

protected:
    virtual void DoMove() = 0;

    bool _isGamePlaying = false;  // between StartGame and OnEndGame
};

}  // namespace Assets::Scripts::Controllers
