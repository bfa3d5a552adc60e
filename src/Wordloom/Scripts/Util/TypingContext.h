#pragma once
// What the typing engine's static classes (WLM_Input, InputSequenceManager) remember, held in one object
// so that a test, or a new scene, starts from the initial values. The static interfaces read and write
// TypingContext::Current().
//
// Binding: the context reads the frame counter, the frame's input snapshot and random numbers from one
// Engine::Scene. Components of the typing engine (sequences, statistics, the scene's TypingEngineAnchor)
// attach to the context when they wake and detach when they are destroyed; the first to attach binds the
// context to its scene, and when the last one detaches the context lets go of the scene (the state stays,
// as static state does). The game's scene holds a TypingEngineAnchor for its whole run.
// Unbound, the frame number reads 0 and every frame's input is empty.
//
// Nothing else is reset on its own: each test case starts with ScopedTypingContext (or Reset), which also
// drops handlers that earlier cases left on the static events.

#include <memory>
#include <string>
#include <vector>

#include "Wordloom/Scripts/Util/Action.h"

namespace Engine {
class Scene;
class Input;
class Random;
}  // namespace Engine

namespace Wordloom {

class InputSequence;

class TypingContext {
public:
    // --- WLM_Input -------------------------------------------------------------------------------------
    struct CharacterSource {
        std::u16string _inputs;            // one code unit per input; the array of the last evaluated frame
        int _lastInputFrame = -1;
        char16_t _latestRecievedInput = 0;
        std::u16string _virtualInput;      // injected text waiting for the next evaluation
    };

    // --- InputSequenceManager --------------------------------------------------------------------------
    struct SequenceRegistry {
        int _lastUpdateFrame = 0;
        bool _useMultiTargeting = false;  // nothing sets it: at most one target
        std::vector<InputSequence*> _sequences;
        std::vector<InputSequence*> _targetedSequences;
        Action<> OnInputAccepted;
        Action<> OnInputRejected;
        Action<> OnSequenceCompleted;
        std::u16string LatestProcessedInput;
        std::vector<InputSequence*> dispatchCopy;  // reused per character, so dispatch does not allocate
    };

    CharacterSource characterSource;
    SequenceRegistry registry;

    static TypingContext& Current();
    // Drops all state (the static events' handlers included) and binds the fresh context to `scene` until
    // the next Reset, whatever attaches and detaches meanwhile.
    static void Reset(Engine::Scene* scene = nullptr);

    // Components call these when they wake and when they are destroyed.
    static void Attach(Engine::Scene& scene);
    static void Detach(Engine::Scene& scene);

    [[nodiscard]] Engine::Scene* BoundScene() const { return scene_; }
    // The bound scene's frame counter; 0 when unbound.
    [[nodiscard]] int FrameCount() const;
    // The bound scene's input, or nullptr.
    [[nodiscard]] const Engine::Input* FrameInput() const;
    // The bound scene's random generator, or the context's own (fixed seed) when unbound.
    [[nodiscard]] Engine::Random& Random();

    TypingContext();
    ~TypingContext();
    TypingContext(const TypingContext&) = delete;
    TypingContext& operator=(const TypingContext&) = delete;

private:
    Engine::Scene* scene_ = nullptr;
    int attached_ = 0;
    std::unique_ptr<Engine::Random> ownRandom_;
};

// Resets the typing engine's static state for the lifetime of a test case, and again when it ends.
class ScopedTypingContext {
public:
    explicit ScopedTypingContext(Engine::Scene* scene = nullptr) { TypingContext::Reset(scene); }
    ~ScopedTypingContext() { TypingContext::Reset(); }
    ScopedTypingContext(const ScopedTypingContext&) = delete;
    ScopedTypingContext& operator=(const ScopedTypingContext&) = delete;
};

}  // namespace Wordloom
