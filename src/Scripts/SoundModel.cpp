/*
 * Forwards play, stop and pitch calls to the authored audio source, doing nothing when none is
 * set.
 */
#include "Scripts/SoundModel.h"

#include "Engine/Audio/AudioSource.h"

void SoundModel::PlayMusic() {
    if (_audioSource) _audioSource->Play();
}

void SoundModel::StopMusic() {
    if (_audioSource) _audioSource->Stop();
}

void SoundModel::ChangePitch(float pitch) {
    if (_audioSource) _audioSource->SetPitch(pitch);
}
