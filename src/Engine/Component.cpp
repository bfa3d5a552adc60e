/*
 * Records a component's enabled flag and leaves the effects to its scene. Routine calls go
 * straight to that scene, so it must already be set.
 */
#include "Engine/Component.h"

#include "Engine/Scene.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (scene_) scene_->SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene_->routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { scene_->routines().Stop(handle); }
void Component::StopAllRoutines() { scene_->routines().StopAll(*this); }

}  // namespace Engine
