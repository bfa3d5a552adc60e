/*
 * Turns the entries of the sound list into scene objects and registers them with the audio
 * manager. Each effect gets a source of its own, and may also join one variant list, while the
 * music tracks are kept as plain data and share a single source. The mixer and the clip store must
 * exist beforehand, as the clips are fetched during the pass.
 */
#include "App/SoundsAssembly.h"

#include <string>
#include <string_view>

#include "App/GameServices.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Scripts/Enum/BackSoundEnum.h"
#include "Scripts/Enum/SoundEnum.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/SoundModel.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Helpers::DataServices::JsonReader;

// Reads a text field and rejects an empty value, so the failure names the field instead of
// surfacing later as a clip without a name.
std::string NonEmpty(const JsonReader& entry, std::string_view field) {
    std::string value = entry.String(field);
    if (value.empty()) entry.FailAt(field, "must not be empty");
    return value;
}

}  // namespace

void AssembleSounds(Engine::Scene& scene, GameServices& services, Managers::AudioManager& audio,
                    Engine::GameObject& parent) {
    const JsonReader data = JsonReader::FromFile(services.assetsDir / "sounds.json");
    for (const JsonReader& entry : data.Array("sounds")) {
        const Enum::SoundEnum sound = entry.Enum<Enum::SoundEnum>("sound");
        auto& go = scene.CreateObject(std::string(Enum::NameOf(sound)), &parent.transform());
        auto& source = go.AddComponent<Engine::AudioSource>();
        source.mixer = services.audioMixer.get();
        source.mixerGroup = "Sfx";
        source.clip = services.audioClips->Get(NonEmpty(entry, "clip"));
        auto& model = go.AddComponent<SoundModel>();
        model._audioSource = &source;
        model._soundEnum = sound;
        audio._soundModels.push_back(&model);
        // If several entries use this sound, the last one is kept.
        if (sound == Enum::SoundEnum::Button_Click) audio._buttonClickModel = &model;
        // A missing field and an empty one both mean no variant list. A sound with variants is
        // also in _soundModels already, and entries that give the same name gather in one list. An
        // unknown name is an error, so a misspelling shows up at start.
        const std::string variants = entry.Has("variants") ? entry.String("variants") : std::string();
        if (variants == "bubbleBlow") audio._bubbleBlowSoundModels.push_back(&model);
        else if (variants == "wrongInput") audio._wrongInputSoundModels.push_back(&model);
        else if (variants == "hit") audio._hitSoundModels.push_back(&model);
        else if (variants == "wallCrash") audio._wallCrashSoundModels.push_back(&model);
        else if (!variants.empty()) entry.FailAt("variants", "unknown variant list \"" + variants + "\"");
    }
    for (const JsonReader& entry : data.Array("music")) {
        BackMusicModel model;
        model._backSoundEnum = entry.Enum<Enum::BackSoundEnum>("track");
        model._backMusicClip = services.audioClips->Get(NonEmpty(entry, "clip"));
        // Stored by value, whereas the effects are stored as pointers to components.
        audio._backMusicModels.push_back(model);
    }
    // Created even when there are no tracks. It gets no clip here; the tracks' clips are in
    // _backMusicModels.
    auto& music = scene.CreateObject("BackMusic", &parent.transform()).AddComponent<Engine::AudioSource>();
    music.mixer = services.audioMixer.get();
    music.mixerGroup = "Music";
    music.loop = true;
    audio._backMusicAudioSource = &music;
}

}  // namespace App
