/*
 * Plays clips on a music source and an effects source, and keeps both volumes in a preference
 * file. Initial() takes the lobby tracks from the music list and applies the saved volumes, so
 * lists and sources must be filled before it runs. Each play call picks a source, sets clip and
 * loop, then starts it. The live source volume and the stored record are separate: Set_Volume
 * changes the first, SaveVolumeValue the second.
 */
#include "shell/audio/AudioController.h"

#include <algorithm>

#include "engine/platform/Log.h"

AudioController::AudioController() : AudioController(std::random_device{}()) {}

AudioController::AudioController(uint32_t seed) : random_(seed) {}

namespace {
// NaN reads as silence.
float ClampVolume(float v) { return v >= 0.f ? std::min(v, 1.f) : 0.f; }
}  // namespace

void AudioController::Initial() {
    _volumeData = VolumeData{};
    _qzvjs.emplace(folderName, fileName, _volumeData);

    // The two lobby tracks are the first two of the music list.
    _ramdomAudio.clear();
    // A shorter music list is logged but not fatal: the random draw then works with the one clip
    // there is, or is skipped when there is none.
    for (size_t i = 0; i < 2 && i < _musicAudio.size(); ++i) _ramdomAudio.push_back(_musicAudio[i]);
    if (_ramdomAudio.size() < 2)
        engine::Log::Error("AudioController.Initial: the music list has fewer than two clips");

    if (std::optional<VolumeData> saved = _qzvjs->Load()) {
        // A hand-edited or foreign file must not drive a source past full or below silence.
        _volumeData = *saved;
        // A stored 1.7 becomes 1 and -0.2 becomes 0, both in the record and on the source.
        _volumeData.MusicVolumeValue = ClampVolume(_volumeData.MusicVolumeValue);
        _volumeData.SoundEffectVolumeValue = ClampVolume(_volumeData.SoundEffectVolumeValue);
        if (auto* music = _musicAudioSource.get()) music->setVolume(_volumeData.MusicVolumeValue);
        if (auto* effects = _soundEffectAudioSource.get())
            effects->setVolume(_volumeData.SoundEffectVolumeValue);
    } else {
        // First run: full volume is stored, the sources keep their scene set-up.
        VolumeData full;
        full.MusicVolumeValue = 1.f;
        full.SoundEffectVolumeValue = 1.f;
        _volumeData = full;
        QZV_Script::QZVJsonManager<VolumeData>(folderName, fileName, full).Save();
    }
}

const std::vector<engine::AudioClip>& AudioController::ListOf(AudioType type) const {
    return type == AudioType::Music ? _musicAudio : _soundEffectAudio;
}

// Also remembers the chosen source in _audioSc. A missing source is logged under the operation's
// name and returned as null, which callers must check.
engine::AudioSource* AudioController::SourceOf(AudioType type, const char* operation) {
    _audioSc = type == AudioType::Music ? _musicAudioSource : _soundEffectAudioSource;
    engine::AudioSource* source = _audioSc.get();
    if (source == nullptr)
        engine::Log::Error(std::string("AudioController.") + operation + ": no audio source");
    return source;
}

void AudioController::Set_Volume(AudioType _audioType, float _volume) {
    if (auto* source = SourceOf(_audioType, "Set_Volume")) source->setVolume(_volume);
}

void AudioController::PlayAudio(AudioType _audioType, int32_t _sort, bool _isLoop) {
    // Points at the member vector itself, not at its elements, so it stays valid when clips are
    // added.
    _audio = &ListOf(_audioType);
    engine::AudioSource* source = SourceOf(_audioType, "PlayAudio");
    if (!_ramdomAudio.empty()) {
        // Both bounds are inclusive: two tracks give 0 or 1, and the same one may come up twice
        // running. The draw happens on every call, so playing a numbered clip also changes
        // _currentMusic.
        std::uniform_int_distribution<int32_t> draw(0, static_cast<int32_t>(_ramdomAudio.size()) - 1);
        _currentMusic = draw(random_);
    }
    const engine::AudioClip* clip = nullptr;
    if (_sort == -1) {
        // -1 takes a lobby track whatever the type; the type still decides which source plays it.
        if (_currentMusic >= 0 && static_cast<size_t>(_currentMusic) < _ramdomAudio.size())
            clip = &_ramdomAudio[_currentMusic];
    } else if (_sort >= 0 && static_cast<size_t>(_sort) < _audio->size()) {
        clip = &(*_audio)[_sort];
    }
    // Returns before the source is touched, so an unknown index leaves its current clip and loop
    // setting alone.
    if (clip == nullptr) {
        engine::Log::Error("AudioController.PlayAudio: no clip " + std::to_string(_sort) + " in the " +
                           (_audioType == AudioType::Music ? "music" : "sound-effect") + " list");
        return;
    }
    if (source == nullptr) return;
    source->setClip(*clip);
    source->setLoop(_isLoop);
    source->Play();
}

// Plays the caller's clip without consulting the lists or drawing a track, so _currentMusic keeps
// its value.
void AudioController::PlayAudioSP(AudioType _audioType, const engine::AudioClip& _audioClip, bool _isLoop) {
    engine::AudioSource* source = SourceOf(_audioType, "PlayAudioSP");
    if (source == nullptr) return;
    source->setClip(_audioClip);
    source->setLoop(_isLoop);
    source->Play();
}

void AudioController::StopAudio(AudioType _audioType) {
    if (auto* source = SourceOf(_audioType, "StopAudio")) source->Stop();
}

// Reads the stored record, not the source: after Set_Volume alone it still gives the earlier
// value.
float AudioController::GetVolumeValue(AudioType _audioType) const {
    return _audioType == AudioType::Music ? _volumeData.MusicVolumeValue : _volumeData.SoundEffectVolumeValue;
}

// Stores the values as given and leaves the sources alone; clamping happens when Initial() loads
// the file. The manager is rebuilt because it receives its record on construction.
void AudioController::SaveVolumeValue(float _musicVolume, float _SoundEffectVolume) {
    VolumeData saved;
    saved.MusicVolumeValue = _musicVolume;
    saved.SoundEffectVolumeValue = _SoundEffectVolume;
    _volumeData = saved;
    _qzvjs.emplace(folderName, fileName, saved);
    _qzvjs->Save();
}
