#pragma once
// Switches scene objects on and off when a state or mode announces an event with an entry, optionally
// switching each one off again after a delay. An announcement with an entry first cancels the switch-offs
// still waiting from the previous one; an announcement without an entry changes nothing.

#include <vector>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Helpers::ObjectServices {

struct ObjectActivationPair {
    // Authored
    Engine::Ref<Engine::GameObject> Object;  // empty or destroyed: the pair is skipped
    bool Activate = false;                    // the state to set
    bool DelayedDeactivationRequired = false;
    float DelayTime = 0;                      // seconds of game time until the object is switched off again
};

class ObjectActivatorBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEvents> {
public:
    // Authored
    std::vector<ObjectActivationPair> Pairs;
};

class ObjectActivatorLibrary : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEvents, ObjectActivatorBucket> {};

class ObjectActivator final
    : public Corvel::Services::EventableService<Enum::LevelManagerEvents, ObjectActivatorBucket, ObjectActivatorLibrary> {
public:
    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine DelayedDeactivation(Engine::Ref<Engine::GameObject> object, float delay);

    std::vector<Engine::RoutineHandle> _waiting;  // the switch-offs started by the latest entry
};

}  // namespace Assets::Scripts::Helpers::ObjectServices
