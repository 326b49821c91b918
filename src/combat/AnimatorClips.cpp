/*
 * Keeps a checked table of clip lengths: Load parses JSON and passes the clips to Set, which
 * validates and stores them for Length to search.
 */
#include "combat/AnimatorClips.h"

#include <cmath>

#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

namespace Quorvale::Battle {

bool AnimatorClips::Set(std::vector<Clip> clips) {
    if (clips.size() > kMaxClips) {
        engine::Log::Error("AnimatorClips.Set Failed!: more than " + std::to_string(kMaxClips) + " clips");
        return false;
    }
    // All clips are checked before clips_ is replaced, so a bad last clip can't leave a partial
    // table.
    for (const Clip& c : clips) {
        // NaN would pass both comparisons, hence isfinite; exactly 0 and 60 are accepted.
        if (!std::isfinite(c.length) || c.length < 0 || c.length > kMaxClipSeconds) {
            engine::Log::Error("AnimatorClips.Set Failed!: clip " + c.animator + "/" + c.name +
                               " has a length outside 0 to " + std::to_string(kMaxClipSeconds) + " s");
            return false;
        }
    }
    clips_ = std::move(clips);
    return true;
}

bool AnimatorClips::Load(std::string_view text) {
    std::vector<Clip> clips;
    if (!engine::JsonReader::ReadArray(text, clips)) return false;
    return Set(std::move(clips));
}

std::optional<float> AnimatorClips::Length(std::string_view animator, std::string_view name) const {
    for (const Clip& c : clips_) {
        if (c.animator == animator && c.name == name) return c.length;
    }
    return std::nullopt;
}

}  // namespace Quorvale::Battle
