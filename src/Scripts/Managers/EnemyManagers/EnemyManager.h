#pragma once
// The rival manager of a typing mode: owns the mode's rival controllers (authored, in the order used
// everywhere: rival 0, rival 1, ...) and announces each rival's arrival as OnEnemyFinished.
//
//   TControlller    the rival controller type (an EnemyController<TModel, TEndController>)
//   TData           one rival's setup row
//   TModel          the rival runner type
//   TEndController  the finish type
//
// Lifecycle: EnableModels(true) at a round's set-up, StartGame at the end of the start delay, EndGame when
// the round is decided, EnableModels(false) when the round closes. Arrivals reach the manager only between
// StartGame and EndGame; EndGame leaves every controller's EnemyFinishAction as StartGame found it.

#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/EnemyControlers/EnemyController.h"
#include "Scripts/Controllers/Markable.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Managers {

template <class TControlller, class TData, class TModel, class TEndController>
class EnemyManager : public Engine::Component,
                     public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>,
                     public Corvel::Interfaces::IResponsible<Controllers::Markable*> {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;
    using ControllerBase = Controllers::EnemyController<TModel, TEndController>;

    // Authored
    std::vector<TControlller*> _enemyControllers;

    virtual void EnableModels(bool isEnable) {
        for (TControlller* c : _enemyControllers) c->EnableModel(isEnable);
    }

    virtual void StartGame() {
        // A second StartGame without EndGame must not connect twice.
        _arrivals.clear();
        for (TControlller* c : _enemyControllers) {
            c->StartGame();
            _arrivals.push_back(c->EnemyFinishAction.Connect(
                [this](TModel& runner, ControllerBase& controller) { OnEnemyFinsihed(runner, controller); }));
        }
    }

    virtual void EndGame() {
        for (std::size_t i = 0; i < _enemyControllers.size(); ++i) {
            _enemyControllers[i]->OnEndGame();
            if (i < _arrivals.size()) _arrivals[i].Reset();
        }
        _arrivals.clear();
    }

    [[nodiscard]] std::vector<Controllers::Markable*> GetElements() override = 0;
    virtual void SetupEnemiesData(const std::vector<TData>& rows) = 0;

    [[nodiscard]] std::size_t ArrivalSubscriptionCount() const { return _arrivals.size(); }

protected:
    // Announces OnEnemyFinished with the runner and its portal; nothing without a finish or a listener.
    virtual void OnEnemyFinsihed(TModel& runner, ControllerBase& controller) {
        TEndController* end = controller.EndController();
        if (!end) return;
        if (Announcer::OnTriggeredCount() == 0) return;
        Announcer::Packer args;
        args.Event = Enum::LevelManagerEvents::OnEnemyFinished;
        args.Sender = &runner;
        args.FinishTransform = end->Portals.PortalOf(&runner.gameObject());
        Announcer::RaiseOnTriggered(args);
    }

    // One connection per controller, held from StartGame to EndGame.
    std::vector<Engine::Subscription> _arrivals;
};

}  // namespace Assets::Scripts::Managers
