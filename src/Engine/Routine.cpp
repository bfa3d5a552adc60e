#include "Engine/Routine.h"

#include <algorithm>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& p = handle_.promise();
    p.record = parent.promise().record;
    p.continuation = parent;
    if (p.record) p.record->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineRecord* r = p.record;
    // A nested routine hands control back to the one awaiting it, unless the whole routine is stopping.
    if (p.continuation && !(r && r->stopRequested)) {
        if (r) r->leaf = p.continuation;
        return p.continuation;
    }
    if (r) r->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A routine that throws is stopped, as a whole, and the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an exception");
    }
    if (record) record->stopRequested = true;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    const Time& t = r->scene->time();
    r->wait = kind;
    r->waitFrame = t.FrameCount();
    if (kind == WaitKind::ScaledSeconds) r->wakeTime = t.TimeSinceStart() + seconds;
    if (kind == WaitKind::RealSeconds) r->wakeTime = t.RealtimeSinceStartup() + seconds;
    r->condition = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r->root) r->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive or destroyed object \"" + owner.gameObject().name +
                     "\"");
        return {};
    }
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord& r = *record;
    r.id = nextId_++;
    r.owner = &owner;
    r.scene = &scene_;
    r.root = h;
    r.leaf = h;
    h.promise().record = &r;
    records_.push_back(std::move(record));
    Resume(r);
    return r.finished ? RoutineHandle{} : RoutineHandle{r.id};
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    r.wait = WaitKind::None;
    r.running = true;
    ++resumeDepth_;
    r.leaf.resume();
    --resumeDepth_;
    r.running = false;
    if (r.finished || r.stopRequested) Finish(r);
}

void RoutineScheduler::Finish(RoutineRecord& r) {
    r.finished = true;
    r.condition = nullptr;
    if (r.root) {
        Routine::Handle root = r.root;
        r.root = {};
        r.leaf = {};
        root.destroy();  // destroys nested routines too: they live in the frames that await them
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : records_) {
        if (r->id != handle.id || r->finished) continue;
        if (r->running) r->stopRequested = true;  // destroyed once it suspends
        else Finish(*r);
        return;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& r : records_) {
        if (r->owner != &owner || r->finished) continue;
        if (r->running) r->stopRequested = true;
        else Finish(*r);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const auto& r) { return r->id == handle.id && !r->finished; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

bool RoutineScheduler::Ready(RoutineRecord& r) {
    if (r.finished || r.running || r.stopRequested) return false;
    // A routine whose owner is being destroyed does no more work; it is stopped at the frame end.
    if (r.owner->IsDestroyed()) return false;
    const Time& t = scene_.time();
    const bool laterFrame = t.FrameCount() > r.waitFrame;
    switch (r.wait) {
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::ScaledSeconds: return laterFrame && t.TimeSinceStart() >= r.wakeTime;
        case WaitKind::RealSeconds: return laterFrame && t.RealtimeSinceStartup() >= r.wakeTime;
        case WaitKind::Until: return laterFrame && ConditionMet(r);
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

bool RoutineScheduler::ConditionMet(RoutineRecord& r) {
    if (!r.condition) return true;
    try {
        return r.condition();
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception in its wait condition: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an exception in its wait condition");
    }
    Finish(r);  // a throwing condition would throw again every frame
    return false;
}

void RoutineScheduler::ResumeTimed() {
    // Decide who is due before resuming anyone, so that routines started or re-armed now wait their turn.
    // Records are only erased by Sweep, outside any resume, so the pointers stay valid through the loop.
    // A wait condition may start routines, which appends records: walk by index up to the current end.
    due_.clear();
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Ready(*records_[i])) due_.push_back(records_[i].get());
    for (RoutineRecord* r : due_)
        if (!r->finished && !r->running && !r->stopRequested) Resume(*r);
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    due_.clear();
    for (auto& r : records_)
        if (!r->finished && !r->running && r->wait == WaitKind::EndOfFrame && !r->owner->IsDestroyed())
            due_.push_back(r.get());
    for (RoutineRecord* r : due_)
        if (!r->finished && !r->running && r->wait == WaitKind::EndOfFrame) Resume(*r);
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resumeDepth_ > 0) return;
    std::erase_if(records_, [](const auto& r) { return r->finished; });
}

}  // namespace Engine
