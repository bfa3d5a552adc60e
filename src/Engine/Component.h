#pragma once
// A component: behaviour attached to a scene object. The scene calls the lifecycle methods below; a
// component overrides only those it uses (all default to doing nothing).
//
// Lifecycle (see also FrameOrder.h):
//  - Awake: once, when the component first finds its object active in the hierarchy (at Boot for the
//    assembled scene, inside Instantiate/AddComponent during play). Called even if the component is disabled.
//  - OnEnable / OnDisable: each time the component becomes live (enabled and its object active) or stops
//    being live. Destroy disables a live component before OnDestroy.
//  - Start: once, after the first OnEnable and before the first FixedUpdate/Update.
//  - OnDestroy: once, at the end of the frame in which Destroy was asked, for components that woke.
// Callbacks may create, activate, deactivate and destroy objects; destruction always waits for the frame end.

#include "Engine/Object.h"
#include "Engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
class Collision;
struct PointerEvent;

class Component : public Object {
public:
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const { return *scene_; }

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and OnEnable has run.
    [[nodiscard]] bool IsLive() const { return live_; }
    [[nodiscard]] bool HasStarted() const { return started_; }

    // Timed routines owned by this component (Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, reported by the physics system for this component's object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*contact*/) {}
    virtual void OnCollisionStay(Collision& /*contact*/) {}
    virtual void OnCollisionExit(Collision& /*contact*/) {}

    // Pointer presses and releases on this component's object, reported by the UI/pointer system. A press
    // goes to the nearest object, the pressed one or one of its parents, with a component that handles
    // pointer events; a component that overrides these says so in HandlesPointer.
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    [[nodiscard]] virtual bool HandlesPointer() const { return false; }

protected:
    Component() = default;

private:
    friend class Scene;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Scene* scene_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool holdWake_ = true;     // set while the scene is assembled or an instantiation is being built
    bool updatable_ = true;    // false for transforms, which have no per-frame work
};

}  // namespace Engine
