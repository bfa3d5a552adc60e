#include "Engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "Engine/Log.h"
#include "Engine/Tween/TweenRunner.h"

namespace Engine {

Scene::Scene(SceneOptions options) : options_(options), random_(options.randomSeed), routines_(*this) {
    if (!options_.clock) {
        ownClock_ = std::make_unique<SteadyClock>();
        options_.clock = ownClock_.get();
    }
    time_.clock_ = options_.clock;
    time_.startReal_ = options_.clock->Now();
    input_.SetSource(options_.input);
    tweens_ = std::make_unique<TweenRunner>(*this);
    AddSystem(*tweens_);
}

Scene::~Scene() {
    // Tear the scene down as a destruction, so that components unsubscribe from whatever outlives them.
    for (auto& o : objects_)
        if (!o->transform().parent()) Destroy(*o);
    FlushDestruction();
    // Handles that outlive the scene read as missing from here on, whatever is left.
    handles_->slots.clear();
}

// --- Building ------------------------------------------------------------------------------------------

std::uint32_t Scene::AllocateSlot(Object& o) {
    auto& slots = handles_->slots;
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = &o;
    o.slot_ = index;
    return index;
}

void Scene::ReleaseSlot(Object& o) {
    if (o.slot_ == UINT32_MAX) return;
    HandleTable::Slot& s = handles_->slots[o.slot_];
    s.object = nullptr;
    ++s.generation;
    freeSlots_.push_back(o.slot_);
    o.slot_ = UINT32_MAX;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject& go = *owned;
    go.name = std::move(name);
    go.scene_ = this;
    AllocateSlot(go);
    objects_.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    Transform& t = *transform;
    t.updatable_ = false;
    go.transform_ = &t;
    roots_.push_back(&t);
    Register(go, std::move(transform));
    if (parent) t.SetParent(parent, false);
    return go;
}

void Scene::Register(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = &object;
    c.scene_ = this;
    c.holdWake_ = !booted_ || holdDepth_ > 0;
    c.destroyRequested_ = object.IsDestroyed();  // added to a dying object: it goes with it, unwoken
    AllocateSlot(c);
    object.components_.push_back(std::move(component));
    components_.push_back(&c);
    ++structureVersion_;
    if (!c.holdWake_) SyncComponent(c);
}

void Scene::WakeHeld(std::size_t fromComponent) {
    // Index loop: Awake and OnEnable may create more components, which are appended and woken in turn.
    for (std::size_t i = fromComponent; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->holdWake_) continue;
        c->holdWake_ = false;
        SyncComponent(*c);
    }
}

void Scene::Boot() {
    if (booted_) return;
    booted_ = true;
    WakeHeld(0);        // pass 1: Awake and OnEnable, in creation order
    RunPendingStarts();  // pass 2: Start, in creation order
}

// --- Activation ----------------------------------------------------------------------------------------

void Scene::SyncComponent(Component& c) {
    if (!booted_ || c.holdWake_ || c.IsDestroyed()) return;
    GameObject& go = *c.gameObject_;
    if (!c.awoken_ && go.activeInHierarchy()) {
        c.awoken_ = true;
        c.Awake();
    }
    const bool shouldLive = c.awoken_ && c.enabled_ && !c.IsDestroyed() && go.activeInHierarchy();
    if (shouldLive && !c.live_) {
        c.live_ = true;
        c.OnEnable();
        if (c.live_ && !c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (!go.activeInHierarchy()) routines_.StopAll(c);
}

void Scene::RefreshActivation(GameObject& root) {
    // Snapshot the subtree first: callbacks may reparent or create objects.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* go : subtree) {
        if (go->IsDestroyed()) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i) SyncComponent(*go->components_[i]);
    }
}

void Scene::RunPendingStarts() {
    // Starts may make more components live; they start in the same pass, after those already queued.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->live_ && !c->started_ && !c->IsDestroyed()) {
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.clear();
}

// --- Frame ---------------------------------------------------------------------------------------------

void Scene::AddSystem(IFrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Scene::RemoveSystem(IFrameSystem& system) { std::erase(systems_, &system); }

void Scene::RunSystems(FramePhase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->RunPhase(phase, *this);
}

void Scene::RunUpdates(void (Component::*callback)()) {
    // Components created during the walk wait for the next one: the bound is read once.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->updatable_ && c->live_ && c->started_ && !c->IsDestroyed()) (c->*callback)();
    }
}

void Scene::RunFixedSteps() {
    const double step = time_.fixedDeltaTime_;
    int steps = 0;
    while (time_.fixedAccumulator_ >= step) {
        if (steps++ == options_.maxFixedStepsPerFrame) {
            time_.fixedAccumulator_ = 0;  // drop the backlog rather than spiral
            break;
        }
        time_.fixedAccumulator_ -= step;
        time_.inFixedStep_ = true;
        RunSystems(FramePhase::FixedSteps);
        RunUpdates(&Component::FixedUpdate);
        time_.inFixedStep_ = false;
    }
}

void Scene::Step(float unscaledDelta) {
    if (stepping_) {
        Log::Error("Scene::Step was called from inside a frame; the call is ignored");
        return;
    }
    if (!booted_) Boot();
    stepping_ = true;
    // A callback that throws leaves the frame half run, but the scene must not stay "inside a frame":
    // later frames, and the teardown's destruction, would all be refused.
    struct FrameExit {
        Scene& scene;
        ~FrameExit() {
            scene.phase_ = FramePhase::Destruction;
            scene.stepping_ = false;
        }
    } frameExit{*this};

    phase_ = FramePhase::FrameCounter;
    ++time_.frameCount_;

    phase_ = FramePhase::Clocks;
    const float dt = std::clamp(unscaledDelta, 0.0f, Time::kMaximumDeltaTime);
    time_.unscaledDeltaTime_ = dt;
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.unscaledTime_ += dt;
    time_.time_ += time_.deltaTime_;
    time_.fixedAccumulator_ += time_.deltaTime_;

    phase_ = FramePhase::MainThreadTasks;
    mainThread_.Drain();

    phase_ = FramePhase::Input;
    input_.Poll();

    phase_ = FramePhase::PointerEvents;
    RunSystems(FramePhase::PointerEvents);

    phase_ = FramePhase::FixedSteps;
    RunPendingStarts();
    RunFixedSteps();

    phase_ = FramePhase::PerFrame;
    RunPendingStarts();
    RunUpdates(&Component::Update);

    phase_ = FramePhase::Routines;
    routines_.ResumeTimed();

    phase_ = FramePhase::Tweens;
    RunSystems(FramePhase::Tweens);

    phase_ = FramePhase::AfterFrame;
    RunUpdates(&Component::LateUpdate);

    phase_ = FramePhase::Rendering;
    RunSystems(FramePhase::Rendering);

    phase_ = FramePhase::EndOfFrame;
    routines_.ResumeEndOfFrame();

    phase_ = FramePhase::Destruction;
    FlushDestruction();
}

void Scene::SendApplicationPause(bool paused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->live_ && !c->IsDestroyed()) c->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->awoken_ && !c->IsDestroyed()) c->OnApplicationQuit();
}

// --- Destruction ---------------------------------------------------------------------------------------

void Scene::MarkDestroyed(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    for (auto& c : object.components_) c->destroyRequested_ = true;
    // Every marked object is queued, not only the root: a child moved out from under its dying parent
    // before the frame ends already reads as destroyed, so it must go too rather than linger half-dead.
    destroyObjects_.push_back(&object);
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& object) { MarkDestroyed(object); }

void Scene::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Destroy(component.gameObject());
        return;
    }
    if (component.IsDestroyed()) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
}

void Scene::FlushDestruction() {
    // Inside a frame only the Destruction phase may free: the per-frame loops hold indices into components_.
    if (stepping_ && phase_ != FramePhase::Destruction) return;
    // OnDisable/OnDestroy may destroy more; those go in the next round. The bound only guards against a
    // component that destroys something new in every OnDestroy forever.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        DestroyNow(objects, components);
    }
    if (compactPending_) {
        std::erase(components_, nullptr);
        compactPending_ = false;
    }
}

void Scene::DestroyNow(std::vector<GameObject*>& roots, std::vector<Component*>& loose) {
    // Every object of every destroyed subtree, parents before children, each once.
    std::vector<GameObject*> dying;
    std::unordered_set<GameObject*> dyingSet;
    for (GameObject* root : roots) {
        std::vector<Transform*> stack{&root->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = &t->gameObject();
            if (!dyingSet.insert(go).second) continue;
            dying.push_back(go);
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
    }
    std::vector<Component*> affected;
    for (GameObject* go : dying)
        for (auto& c : go->components_) affected.push_back(c.get());
    for (Component* c : loose)
        if (!dyingSet.count(&c->gameObject())) affected.push_back(c);

    // 1. Disable, so that listeners unsubscribe; stop routines.
    for (Component* c : affected) {
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        routines_.StopAll(*c);
    }
    // 2. Tell.
    for (Component* c : affected)
        if (c->awoken_) c->OnDestroy();
    // Routines started by OnDestroy on a dying component are stopped too.
    for (Component* c : affected) routines_.StopAll(*c);

    // 3. Unlink and free. The callbacks above may have added components to a dying object (never woken,
    // they go with it) and put objects under one (marked destroyed, they go in the next round with their
    // own callbacks; unhook them now so that they do not point at a parent freed here).
    std::unordered_set<Component*> affectedSet(affected.begin(), affected.end());
    for (GameObject* go : dying) {
        for (auto& c : go->components_) affectedSet.insert(c.get());
        for (Transform* child : go->transform().children_) {
            if (dyingSet.count(&child->gameObject())) continue;
            child->parent_ = nullptr;
            roots_.push_back(child);
        }
    }
    std::erase_if(startQueue_, [&](Component* c) { return affectedSet.count(c) > 0; });
    for (Component*& c : components_)
        if (c && affectedSet.count(c)) c = nullptr;
    compactPending_ = true;
    ++structureVersion_;

    for (GameObject* root : roots) {
        if (root->transform().parent() && !dyingSet.count(&root->transform().parent()->gameObject()))
            std::erase(root->transform().parent()->children_, &root->transform());
        else if (!root->transform().parent())
            std::erase(roots_, &root->transform());
    }
    for (Component* c : loose) {
        if (dyingSet.count(&c->gameObject())) continue;
        ReleaseSlot(*c);
        std::erase_if(c->gameObject().components_, [c](const auto& p) { return p.get() == c; });
    }
    for (GameObject* go : dying) {
        for (auto& c : go->components_) ReleaseSlot(*c);
        ReleaseSlot(*go);
    }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return dyingSet.count(o.get()) > 0; });
}

// --- Lookup --------------------------------------------------------------------------------------------

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_)
        if (!t->gameObject().IsDestroyed()) out.push_back(&t->gameObject());
    return out;
}

std::size_t Scene::ObjectCount() const { return objects_.size(); }

std::size_t Scene::ComponentCount() const {
    return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c; }));
}

}  // namespace Engine
