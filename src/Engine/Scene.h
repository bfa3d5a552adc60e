#pragma once
// The scene: owns every object and component, runs the two creation passes and the frame.
//
// Building a scene (the assembly in src/App, or a test):
//   Engine::Scene scene;                       // real clock, default seed, no input
//   auto& go = scene.CreateObject("Player");
//   auto& mover = go.AddComponent<Mover>();
//   mover.target = &other;                     // wire authored references
//   scene.Boot();                              // pass 1: Awake + OnEnable in creation order;
//                                              // pass 2: Start in creation order
//   scene.Step(1.0f / 60);                     // one frame (FrameOrder.h)
//
// Before Boot nothing is called. After Boot, AddComponent wakes the new component inside the call, and
// Instantiate wakes everything its builder made, in creation order, once the builder returns (so the builder
// can wire references first). Start runs before the next fixed or per-frame step.
//
// Ownership: the scene owns objects; objects own their components. Pointers to them stay valid until the
// Destruction phase of the frame in which they were destroyed; hold a Ref<T> to outlive that.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/FrameOrder.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Random.h"
#include "Engine/Routine.h"
#include "Engine/TaskQueue.h"
#include "Engine/Time.h"

namespace Engine {

class TweenRunner;

// The table that weak handles (Ref<T>) resolve through: per slot, the object and a generation that changes
// when the object goes. The handles share it, so a handle that outlives its scene (kept in the handler list
// of a channel asset, say) still finds the table, empty by then, instead of reaching into a freed scene.
struct HandleTable {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots;

    [[nodiscard]] Object* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        return slot < slots.size() && slots[slot].generation == generation ? slots[slot].object : nullptr;
    }
    [[nodiscard]] std::uint32_t Generation(std::uint32_t slot) const {
        return slot < slots.size() ? slots[slot].generation : 0;
    }
};

struct SceneOptions {
    const IClock* clock = nullptr;   // real time; nullptr: a steady clock owned by the scene
    std::uint64_t randomSeed = 0x5eed'7b'2026ULL;
    IInputSource* input = nullptr;   // nullptr: no input (every snapshot empty)
    int maxFixedStepsPerFrame = 8;   // bounds catch-up after a long frame
};

class Scene {
public:
    explicit Scene(SceneOptions options = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- Building ----------------------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class T, class... Args>
    T& AddComponent(GameObject& object, Args&&... args);
    // Runs build(scene) -> GameObject& and wakes everything created inside it once it returns.
    template <class F>
    GameObject& Instantiate(F&& build);
    // Pass 1 and pass 2 for everything created so far. Call once.
    void Boot();
    [[nodiscard]] bool IsBooted() const { return booted_; }

    // --- Destruction -------------------------------------------------------------------------------------
    // Destroys the object with its children, or one component, at the end of this frame. Idempotent.
    // Destroying an object's transform destroys the object.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Runs the Destruction phase now (the frame runner calls it; also for tests and scene teardown).
    // Called from inside a frame (a callback or a routine) it does nothing: destruction waits for the frame end.
    void FlushDestruction();

    // --- Frame -------------------------------------------------------------------------------------------
    // Runs one frame of `unscaledDelta` seconds (clamped to Time::kMaximumDeltaTime); see FrameOrder.h.
    // Boots the scene first if needed. Not reentrant: a call from inside a frame is refused with an error.
    void Step(float unscaledDelta);
    void AddSystem(IFrameSystem& system);   // not owned; must outlive the scene or be removed
    void RemoveSystem(IFrameSystem& system);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    [[nodiscard]] FramePhase CurrentPhase() const { return phase_; }

    // --- Services ----------------------------------------------------------------------------------------
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] const Input& input() const { return input_; }
    [[nodiscard]] MainThreadQueue& mainThread() { return mainThread_; }
    [[nodiscard]] RoutineScheduler& routines() { return routines_; }
    // The scene's tween runner (Tween/TweenRunner.h): created with the scene, the first system of the
    // Tweens phase, gone with the scene. Components reach it as scene().tweens().
    [[nodiscard]] TweenRunner& tweens() { return *tweens_; }

    // --- Lookup (creation order) -------------------------------------------------------------------------
    template <class T>
    [[nodiscard]] T* FindFirst(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindAll(bool includeInactive = false) const;
    // Calls visit(T&) for each such component, without building a list (for per-frame lookups). The visitor
    // must not create or destroy anything.
    template <class T, class F>
    void ForEach(F&& visit, bool includeInactive = false) const;
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const;
    [[nodiscard]] std::size_t ComponentCount() const;
    // Changes whenever a component joins or leaves the scene: lists of components kept between frames are
    // still complete while it stays the same.
    [[nodiscard]] std::uint64_t StructureVersion() const { return structureVersion_; }

    // --- Internals used by GameObject, Component, Transform and Ref --------------------------------------
    void RefreshActivation(GameObject& root);
    void SyncComponent(Component& c);
    [[nodiscard]] std::shared_ptr<const HandleTable> Handles() const { return handles_; }

private:

    std::uint32_t AllocateSlot(Object& o);
    void ReleaseSlot(Object& o);
    void Register(GameObject& object, std::unique_ptr<Component> component);
    void WakeHeld(std::size_t fromComponent);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunSystems(FramePhase phase);
    // FixedUpdate, Update or LateUpdate on every started live component that has per-frame work.
    void RunUpdates(void (Component::*callback)());
    void MarkDestroyed(GameObject& object);
    void DestroyNow(std::vector<GameObject*>& objects, std::vector<Component*>& components);

    std::unique_ptr<IClock> ownClock_;
    SceneOptions options_;
    Time time_;
    Random random_;
    Input input_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenRunner> tweens_;

    friend class Transform;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Transform*> roots_;                     // root objects in sibling order
    std::vector<Component*> components_;                // creation order; nullptr once freed
    std::vector<Component*> startQueue_;
    std::shared_ptr<HandleTable> handles_ = std::make_shared<HandleTable>();
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<IFrameSystem*> systems_;
    int holdDepth_ = 0;               // > 0 while an Instantiate builder runs
    std::size_t holdFrom_ = 0;        // first component created by the outermost builder
    bool booted_ = false;
    bool stepping_ = false;           // inside Step
    bool compactPending_ = false;
    std::uint64_t structureVersion_ = 0;
    FramePhase phase_ = FramePhase::Destruction;
};

// --- Templates ---------------------------------------------------------------------------------------------

template <class T, class... Args>
T& Scene::AddComponent(GameObject& object, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Register(object, std::move(owned));
    return ref;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    return scene_->AddComponent<T>(*this, std::forward<Args>(args)...);
}

template <class F>
GameObject& Scene::Instantiate(F&& build) {
    if (holdDepth_++ == 0) holdFrom_ = components_.size();
    GameObject* root = nullptr;
    try {
        root = &build(*this);
    } catch (...) {
        if (--holdDepth_ == 0) WakeHeld(holdFrom_);
        throw;
    }
    if (--holdDepth_ == 0) WakeHeld(holdFrom_);
    return *root;
}

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    for (Component* c : components_) {
        if (!c || c->IsDestroyed()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c || c->IsDestroyed()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T, class F>
void Scene::ForEach(F&& visit, bool includeInactive) const {
    for (Component* c : components_) {
        if (!c || c->IsDestroyed()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) visit(*t);
    }
}

}  // namespace Engine
