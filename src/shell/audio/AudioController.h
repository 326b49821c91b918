#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "engine/core/Ref.h"
#include "engine/standins/AudioClip.h"
#include "engine/standins/AudioSource.h"

class GameLoop;

// Music and sound effects on two sources, one each, with the two volumes kept in the preference
// file "VolumeData". The shell builds the one instance before its first frame, fills the clip
// lists and sources from its scene set-up, then calls Initial().
class AudioController {
public:
    enum class AudioType { Music = 0, SoundEffect = 1 };

    // The record of the file "VolumeData"; volumes from 0 to 1.
    struct VolumeData {
        float MusicVolumeValue = 0.f;
        float SoundEffectVolumeValue = 0.f;

        static constexpr auto Fields() {
            return std::make_tuple(std::pair{"MusicVolumeValue", &VolumeData::MusicVolumeValue},
                                   std::pair{"SoundEffectVolumeValue", &VolumeData::SoundEffectVolumeValue});
        }
    };

    AudioController();
    // A fixed seed makes the lobby's random track repeatable.
    explicit AudioController(uint32_t seed);

    void Initial();
    void Set_Volume(AudioType _audioType, float _volume);
    // Clip _sort of that type's list; -1 plays one of the two lobby tracks at random.
    void PlayAudio(AudioType _audioType, int32_t _sort, bool _isLoop);
    void PlayAudioSP(AudioType _audioType, const engine::AudioClip& _audioClip, bool _isLoop);
    void StopAudio(AudioType _audioType);
    float GetVolumeValue(AudioType _audioType) const;
    void SaveVolumeValue(float _musicVolume, float _SoundEffectVolume);

    // Set up by the shell before Initial().
    GameLoop* _gameloop = nullptr;
    std::vector<engine::AudioClip> _musicAudio;
    std::vector<engine::AudioClip> _soundEffectAudio;
    engine::Ref<engine::AudioSource> _musicAudioSource;
    engine::Ref<engine::AudioSource> _soundEffectAudioSource;

    const std::vector<engine::AudioClip>& ramdomAudio() const { return _ramdomAudio; }
    int32_t currentMusic() const { return _currentMusic; }
    const VolumeData& volumeData() const { return _volumeData; }

    std::string folderName = "Scripts/00.Core/JsonData";
    std::string fileName = "VolumeData";

private:
    engine::AudioSource* SourceOf(AudioType type, const char* operation);
    const std::vector<engine::AudioClip>& ListOf(AudioType type) const;

    std::vector<engine::AudioClip> _ramdomAudio;
    const std::vector<engine::AudioClip>* _audio = nullptr;
    int32_t _currentMusic = -1;
    engine::Ref<engine::AudioSource> _audioSc;
    std::optional<QZV_Script::QZVJsonManager<VolumeData>> _qzvjs;
    VolumeData _volumeData;
    std::mt19937 random_;
};
