#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/standins/AudioClip.h"

namespace engine {

// Plays one clip at a time, plus one-shots that overlap it. Nothing is heard: the source keeps
// what it plays and what it played, so tests and the driver can read it. A clip that does not
// loop stops by itself once its length has passed on the unscaled clock.
class AudioSource : public Component {
public:
    // One start of a clip, in the order they happened.
    struct PlayRecord {
        std::string clip;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.f;  // the source volume at the start, times the one-shot scale
        bool operator==(const PlayRecord& other) const = default;
    };

    const std::optional<AudioClip>& clip() const { return clip_; }
    void setClip(std::optional<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }

    // Starts the clip from the beginning, cutting off what the source played before.
    void Play();
    void Stop();
    // Plays a clip once over whatever plays now; the source's clip does not change.
    void PlayOverlapping(const AudioClip& clip, float volumeScale = 1.f);

    bool isPlaying() const;
    // The clip playing now, or none.
    std::optional<AudioClip> playing() const;

    const std::vector<PlayRecord>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    int64_t nowNs() const;

    std::optional<AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool started_ = false;
    int64_t startNs_ = 0;
    std::vector<PlayRecord> history_;
};

}  // namespace engine
