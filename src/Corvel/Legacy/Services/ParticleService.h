#pragma once
// Plays or stops particle systems when its events are announced: each entry lists systems with whether
// to play (true) or stop (false) each, applied in order.

#include <vector>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/Ref.h"
#include "Engine/Rendering/ParticleSystem.h"

namespace Corvel::Services {

struct ParticleActivationPair {
    // Authored
    Engine::Ref<Engine::ParticleSystem> Particle;  // empty or destroyed: the pair is skipped
    bool Activate = false;
};

template <class TEvent>
class ParticleBucket : public LibS::ParametersBucket<TEvent> {
public:
    // Authored
    std::vector<ParticleActivationPair> Particles;
};

template <class TEvent>
class ParticleLibrary : public LibS::LinkedLibrary<TEvent, ParticleBucket<TEvent>> {};

template <class TEvent, class TSender = Engine::Component*>
class ParticleService : public EventableService<TEvent, ParticleBucket<TEvent>, ParticleLibrary<TEvent>, TSender> {
public:
    using Packer = typename EventableService<TEvent, ParticleBucket<TEvent>, ParticleLibrary<TEvent>, TSender>::Packer;

    void RequireUpdate(const Packer& args) override {
        const ParticleBucket<TEvent>* entry = this->_serviceLibrary.Item(args.Event);
        if (!entry) return;
        for (const ParticleActivationPair& pair : entry->Particles) {
            Engine::ParticleSystem* system = pair.Particle.Get();
            if (!system) continue;
            if (pair.Activate)
                system->Play();
            else
                system->Stop();
        }
    }
};

}  // namespace Corvel::Services
