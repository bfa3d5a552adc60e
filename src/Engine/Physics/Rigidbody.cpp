/*
 * Enters the body in its scene's physics world on enable and takes it out on disable; without a
 * world both do nothing.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene.h"

namespace Engine {

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Remove(*this);
}

}  // namespace Engine
