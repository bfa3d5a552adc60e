#include "Wordloom/Scripts/Util/TypingContext.h"

#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"

namespace Wordloom {
namespace {

std::unique_ptr<TypingContext>& Slot() {
    static std::unique_ptr<TypingContext> context = std::make_unique<TypingContext>();
    return context;
}

}  // namespace

TypingContext::TypingContext() : ownRandom_(std::make_unique<Engine::Random>()) {}
TypingContext::~TypingContext() = default;

TypingContext& TypingContext::Current() { return *Slot(); }

void TypingContext::Reset(Engine::Scene* scene) {
    auto fresh = std::make_unique<TypingContext>();
    fresh->scene_ = scene;
    fresh->attached_ = scene ? 1 : 0;  // an explicit binding holds until the next Reset
    Slot() = std::move(fresh);
}

void TypingContext::Attach(Engine::Scene& scene) {
    TypingContext& c = Current();
    if (!c.scene_) {
        // Frame numbers of another scene mean nothing here: the once-per-frame guards start over.
        c.scene_ = &scene;
        c.characterSource._lastInputFrame = -1;
        c.registry._lastUpdateFrame = 0;
    }
    if (c.scene_ != &scene) {
        // Only one scene runs at a time; a second one would read the first one's frames.
        Engine::Log::Warning("Typing engine: a component of a second scene attached; it shares the first scene's input");
        return;
    }
    ++c.attached_;
}

void TypingContext::Detach(Engine::Scene& scene) {
    TypingContext& c = Current();
    if (c.scene_ != &scene || c.attached_ == 0) return;
    if (--c.attached_ == 0) c.scene_ = nullptr;  // never keep a scene that may be going away
}

int TypingContext::FrameCount() const { return scene_ ? scene_->time().FrameCount() : 0; }

const Engine::Input* TypingContext::FrameInput() const { return scene_ ? &scene_->input() : nullptr; }

Engine::Random& TypingContext::Random() { return scene_ ? scene_->random() : *ownRandom_; }

}  // namespace Wordloom
