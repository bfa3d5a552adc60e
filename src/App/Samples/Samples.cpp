/*
 * Finds a sample by its name and runs it through the same loop interface as the game. RunSample
 * looks the name up in the table, wraps the entry in a SampleRun and passes that to RunScene. The
 * SampleRun prepares seed, sounds and assets in its constructor, and Assemble later hands them to
 * the entry's function as one context.
 */
#include "App/Samples/Samples.h"

#include <memory>
#include <random>

#include "App/Options.h"
#include "App/RunLoop.h"
#include "App/Samples/SampleAlienAssembly.h"
#include "App/Samples/SampleAsteroidAssembly.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace App {
namespace {

// Kept a plain list: adding a sample is adding a line.
constexpr SampleEntry kSamples[] = {
    {"text-changer", "one typing label that takes the next text each time it is typed to the end",
     AssembleTextChangerSample},
    {"overlay", "typing labels on scattered targets; a typed label's target is replaced by a new one",
     AssembleOverlayExampleSample},
    {"demo", "the overlay demo: labels on circling anchors and a panel that tunes the overlay live",
     AssembleDemoSample},
    {"asteroids", "asteroids drift at a ship; type an asteroid's word to blow it up before it hits",
     [](Engine::Scene& scene, const SampleContext& c) { AssembleAsteroidSample(scene, c.assetsDir, c.seed, nullptr, c.mixer); }},
    {"aliens", "a walk through a level; type the words over the aliens that chase you to stop them",
     [](Engine::Scene& scene, const SampleContext& c) {
         // This sample takes its own setup type, so only the directory, the seed and the mixer are
         // carried over; the context's clips and assets are not used.
         AlienSampleSetup setup;
         setup.assetsDir = c.assetsDir;
         setup.seed = c.seed;
         setup.mixer = c.mixer;
         AssembleAlienScene(scene, setup);
     }},
};

// Headless and screenshot runs repeat themselves exactly; a window run gets a new seed each time.
constexpr std::uint32_t kFixedSeed = 20261226;

// A sample as the game's run loops see it: its context, assets and sound live here, outside the scene.
class SampleRun final : public RunnableScene {
public:
    SampleRun(const SampleEntry& entry, const Options& options) : entry_(entry) {
        context_.assetsDir = AssetsDir(options);
        // The condition groups as (headless or screenshot) ? fixed : random, so either option
        // alone is enough for the fixed seed.
        context_.seed = options.headless || !options.screenshot.empty() ? kFixedSeed : std::random_device{}();
        clips_ = std::make_unique<Engine::AudioClipLibrary>(context_.assetsDir / "sounds");
        // The context points into this object, so the SampleRun has to stay where it was
        // constructed until the scene no longer uses it.
        context_.mixer = &mixer_;
        context_.clips = clips_.get();
        context_.assets = &assets_;
    }

    // The same number that the sample gets in its context, so the run loop and the sample agree on
    // the seed.
    [[nodiscard]] std::uint64_t RandomSeed() const override { return context_.seed; }
    // The application is created before the entry runs. Until this call Application() returns
    // nullptr.
    void Assemble(Engine::Scene& scene, bool headless) override {
        if (headless)
            application_ = std::make_unique<Engine::FakeApplication>();
        else
            application_ = std::make_unique<Engine::DesktopApplication>();
        entry_.assemble(scene, context_);
    }
    Engine::IApplication* Application() override { return application_.get(); }
    void UseAudioDevice(std::unique_ptr<Engine::IAudioOutput> device) override {
        device_ = std::move(device);
        // The mixer gets a plain pointer; the device stays owned here.
        mixer_.SetOutput(device_.get());
    }
    std::string Summary(Engine::Scene& /*scene*/) override {
        return "sample " + std::string(entry_.name) + ", " +
               std::to_string(Wordloom::InputSequenceManager::SequenceCount()) + " labels to type";
    }

private:
    const SampleEntry& entry_;
    // The mixer goes before the device it points at.
    std::unique_ptr<Engine::IAudioOutput> device_;
    Engine::AudioMixer mixer_;
    std::unique_ptr<Engine::AudioClipLibrary> clips_;
    SampleAssets assets_;
    std::unique_ptr<Engine::IApplication> application_;
    // Declared last and so destroyed first, before the mixer, clips and assets it points at.
    SampleContext context_;
};

}  // namespace

std::span<const SampleEntry> Samples() { return kSamples; }

// Matches the whole name, case included. The result points into the static table and stays valid
// for the whole run; an unknown name gives nullptr.
const SampleEntry* FindSample(std::string_view name) {
    for (const SampleEntry& entry : kSamples)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string SampleNames() {
    std::string names;
    for (const SampleEntry& entry : kSamples) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// An unknown name throws before a SampleRun exists, with the valid names in the message. `run`
// keeps a reference to the table entry, not a copy.
int RunSample(const Options& options) {
    const SampleEntry* entry = FindSample(options.sample);
    if (!entry) throw Engine::FatalError("there is no sample \"" + options.sample + "\"; the samples are " + SampleNames());
    SampleRun run(*entry, options);
    return RunScene(options, run);
}

}  // namespace App
