#pragma once
// Steps a scene with a fixed time step and a fake clock that moves with it. No test sleeps.

#include <memory>

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"

namespace TestSupport {

class FrameDriver {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit FrameDriver(std::uint64_t seed = 1234) {
        Engine::SceneOptions o;
        o.clock = &clock;
        o.randomSeed = seed;
        o.input = &input;
        scene = std::make_unique<Engine::Scene>(o);
    }

    // Steps `frames` frames of `step` seconds each.
    void Step(int frames = 1, float step = kStep) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(step);
            scene->Step(step);
        }
    }
    // Steps whole frames of `step` covering `seconds` of frame time (rounded up, but a float hair over a whole
    // number of frames does not add one).
    void StepSeconds(double seconds, float step = kStep) {
        const int frames = static_cast<int>(seconds / step + 0.999);
        Step(frames, step);
    }

    Engine::FakeClock clock;
    Engine::ScriptedInputSource input;
    std::unique_ptr<Engine::Scene> scene;
};

}  // namespace TestSupport
