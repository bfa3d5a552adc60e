#pragma once
// The sound effects and music tracks of assets/sounds.json: one audio source and sound model per effect, the
// variant lists, and the looping music source, all handed to the audio manager.

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class AudioManager;
}

namespace App {
struct GameServices;

// Creates the sources under `parent`. A malformed sounds.json throws Engine::FatalError naming the file and
// the field. Needs services.audioMixer and services.audioClips (AssemblePlatform).
void AssembleSounds(Engine::Scene& scene, GameServices& services, Assets::Scripts::Managers::AudioManager& audio,
                    Engine::GameObject& parent);

}  // namespace App
