#pragma once
// The sample scenes that come with the typing engine, and what `typebattle --sample NAME` needs to run one
// instead of the game.
//
// A sample is one entry of kSamples: a name, a one-line description and an assembly function that builds the
// whole scene (camera, typing engine, overlay, panels) into an empty scene that is not booted yet. The launcher
// boots it and runs it with the game's window, headless and screenshot loops.
//
// To add a sample, write its assembly function (one file, src/App/Samples/Sample<Name>Assembly.cpp) and add a line to
// kSamples in Samples.cpp.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Object.h"

namespace Engine {
class AudioClipLibrary;
class AudioMixer;
class Scene;
}  // namespace Engine

namespace App {

struct Options;

// Keeps what a sample makes outside its scene (text files, text collections, materials) until after the scene
// is gone: assets outlive every component that refers to them.
class SampleAssets {
public:
    template <class T>
    T& Keep(std::unique_ptr<T> asset) {
        T& kept = *asset;
        assets_.push_back(std::move(asset));
        return kept;
    }

private:
    std::vector<std::unique_ptr<Engine::Asset>> assets_;
};

// What an assembly function gets. Everything it points at outlives the scene.
struct SampleContext {
    std::filesystem::path assetsDir;       // the game's assets folder (word lists, sounds/)
    std::uint32_t seed = 1;                // also the scene's random seed; fixed unless the window runs
    Engine::AudioMixer* mixer = nullptr;   // groups "Music" and "Sfx"; silent until the window brings a device
    Engine::AudioClipLibrary* clips = nullptr;  // <assetsDir>/sounds/<name>.wav, or a generated placeholder
    SampleAssets* assets = nullptr;        // where the sample keeps the assets it makes
};

using SampleAssembly = void (*)(Engine::Scene& scene, const SampleContext& context);

struct SampleEntry {
    std::string_view name;         // what --sample takes
    std::string_view description;  // one line, for the help text and the error
    SampleAssembly assemble;
};

// Every sample, in the order the help lists them.
[[nodiscard]] std::span<const SampleEntry> Samples();
// The entry of that name, or nullptr.
[[nodiscard]] const SampleEntry* FindSample(std::string_view name);
// "a, b, c": the names, for the error line of an unknown name.
[[nodiscard]] std::string SampleNames();

// The samples' own assemblies (one file each).
void AssembleTextChangerSample(Engine::Scene& scene, const SampleContext& context);
void AssembleOverlayExampleSample(Engine::Scene& scene, const SampleContext& context);
void AssembleDemoSample(Engine::Scene& scene, const SampleContext& context);

// Runs the sample named in `options.sample` (already checked by the option parser) with the game's loops.
int RunSample(const Options& options);

}  // namespace App
