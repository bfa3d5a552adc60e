#pragma once
// The run loops the game and the samples share: a window, headless, or a screenshot, each running one
// RunnableScene.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Options.h"

namespace Engine {
class IApplication;
class IAudioOutput;
class Scene;
class ScriptedInputSource;
}  // namespace Engine

namespace App {

// What the run loops (window, headless, screenshot) need from the scene they run: the game, or a sample. The
// runner outlives the scene; the loops call Assemble, then StartAutoplay (with --autoplay), Boot, the frames
// with BeforeFrame and AfterFrame around each, Summary (headless), and Finish while the scene still stands.
class RunnableScene {
public:
    virtual ~RunnableScene() = default;

    // The scene's random seed (default: the engine's).
    [[nodiscard]] virtual std::uint64_t RandomSeed() const;
    // Builds the scene, not booted. `headless` (also for screenshots): fakes stand in for devices and the network.
    virtual void Assemble(Engine::Scene& scene, bool headless) = 0;
    // Quit requests and frame pacing; a window needs them.
    [[nodiscard]] virtual Engine::IApplication* Application() = 0;
    // Takes the window's sound device; sound goes to it from here on.
    virtual void UseAudioDevice(std::unique_ptr<Engine::IAudioOutput> device) = 0;
    // The --autoplay harness, given the input it types into (which outlives the scene).
    virtual void StartAutoplay(Engine::Scene& /*scene*/, Engine::ScriptedInputSource& /*input*/, float /*cps*/) {}
    virtual void BeforeFrame(float /*delta*/) {}
    virtual void AfterFrame() {}
    // The end of the headless run's last line, after "ran N frames headless; ".
    [[nodiscard]] virtual std::string Summary(Engine::Scene& scene) = 0;
    // After the last frame (or a quit signal): the game saves here.
    virtual void Finish(Engine::Scene& /*scene*/) {}
};

// The assets folder: --assets, or the installed or source-tree one.
[[nodiscard]] std::filesystem::path AssetsDir(const Options& options);

// Runs `program` in the loop the options ask for (a window, headless, or a screenshot). Returns the exit code.
int RunScene(const Options& options, RunnableScene& program);

}  // namespace App
