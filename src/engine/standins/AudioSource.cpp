/*
 * Keeps playback as a flag and a start time: Play stamps the unscaled clock, and isPlaying works
 * out the answer from that stamp on demand. Nothing clears started_ when a clip runs out, so the
 * flag alone does not mean the source is playing. Play and PlayOverlapping append to one history,
 * which Stop leaves alone.
 */
#include "engine/standins/AudioSource.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {

// Setting an equal clip (same name and length) keeps playback and its start time.
void AudioSource::setClip(std::optional<AudioClip> clip) {
    // Changing the clip stops the old one, as a real source would.
    if (clip_ != clip) started_ = false;
    clip_ = std::move(clip);
}

int64_t AudioSource::nowNs() const { return world().clock().unscaledTimeNs(); }

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("AudioSource.Play without a clip on " + World::Describe(this));
        started_ = false;
        return;
    }
    started_ = true;
    startNs_ = nowNs();
    history_.push_back({clip_->name(), loop_, false, volume_});
}

void AudioSource::Stop() { started_ = false; }

void AudioSource::PlayOverlapping(const AudioClip& clip, float volumeScale) {
    history_.push_back({clip.name(), false, true, volume_ * volumeScale});
}

bool AudioSource::isPlaying() const {
    if (!started_ || !clip_) return false;
    if (loop_) return true;
    // A 2 s clip started at 10 s counts as playing until just before 12 s. Time runs from the
    // start even while looping, so switching loop off after that point ends playback at once.
    return nowNs() - startNs_ < Clock::SecondsToNs(clip_->length());
}

std::optional<AudioClip> AudioSource::playing() const {
    if (!isPlaying()) return std::nullopt;
    return clip_;
}

}  // namespace engine
