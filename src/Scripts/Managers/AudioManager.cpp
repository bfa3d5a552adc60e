/*
 * Plays effects through SoundModel objects and music through a single audio source, so one track
 * plays at a time. Effects are chosen by key or at random from a list; music is stopped first and
 * then replaced through PlayTrack. Volume is handled apart from playback: a settings signal
 * rewrites both mixer values.
 */
#include "Scripts/Managers/AudioManager.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene.h"
#include "Scripts/Managers/SettingsManager.h"
#include "Scripts/SoundModel.h"

namespace Assets::Scripts::Managers {

void AudioManager::Awake() {
    if (_settingsManager)
        _settingsSubscription = _settingsManager->SettingsUpdatedAction.Connect([this] { OnSettingsUpdated(); });
}

// Reads _settingsManager unchecked, because only the subscription made in Awake leads here and
// that needs a manager.
void AudioManager::OnSettingsUpdated() {
    if (!_mixer) return;
    _mixer->SetFloat(MUSIC_MIXER_ID, _settingsManager->IsMusicOn() ? kOnDecibels : kOffDecibels);
    _mixer->SetFloat(SOUND_MIXER_ID, _settingsManager->IsSoundOn() ? kOnDecibels : kOffDecibels);
}

SoundModel* AudioManager::Find(Enum::SoundEnum sound) const {
    for (SoundModel* model : _soundModels)
        if (model && model->SoundType() == sound) return model;
    return nullptr;
}

void AudioManager::PlaySound(Enum::SoundEnum sound) {
    if (SoundModel* model = Find(sound)) model->PlayMusic();
}

void AudioManager::StopSound(Enum::SoundEnum sound) {
    if (SoundModel* model = Find(sound)) model->StopMusic();
}

void AudioManager::PlayRandomSound(const std::vector<SoundModel*>& sounds) {
    if (sounds.empty()) return;
    // The size is passed as the upper bound, so this relies on the bound being excluded: 4 sounds
    // need an index from 0 to 3. A null entry drawn plays nothing.
    const int index = scene().random().Range(0, static_cast<int>(sounds.size()));
    if (SoundModel* model = sounds[static_cast<std::size_t>(index)]) model->PlayMusic();
}

void AudioManager::PlayButtonClickSound() {
    if (!_buttonClickModel) return;
    // The pitch is drawn anew for each click and set before playing, so it applies to this click.
    _buttonClickModel->ChangePitch(scene().random().Range(_minPitchValue, _maxPitchValue));
    _buttonClickModel->PlayMusic();
}

void AudioManager::PlayTrack(const Engine::AudioClip* clip) {
    if (!_backMusicAudioSource || !clip) return;
    _backMusicAudioSource->SetClip(clip);
    _backMusicAudioSource->Play();
}

// The old track stops even when the list is empty or the drawn entry has no clip, which leaves
// silence.
void AudioManager::PlayRandomBackMusic() {
    StopBackMusic();
    if (_backMusicModels.empty()) return;
    const int index = scene().random().Range(0, static_cast<int>(_backMusicModels.size()));
    PlayTrack(_backMusicModels[static_cast<std::size_t>(index)].BackMusicClip());
}

void AudioManager::StopBackMusic() {
    if (_backMusicAudioSource) _backMusicAudioSource->Stop();
}

void AudioManager::PlayBackMusic(Enum::BackSoundEnum track) {
    // Stopping comes before the search, so an unknown track ends the current music.
    StopBackMusic();
    const BackMusicModel* chosen = nullptr;
    for (const BackMusicModel& model : _backMusicModels)
        if (model.BackSoundEnum() == track) chosen = &model;  // the last entry of that key plays
    if (chosen) PlayTrack(chosen->BackMusicClip());
}

}  // namespace Assets::Scripts::Managers
