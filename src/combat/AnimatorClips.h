#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// The clip lengths of the battle's animators, in the order of each controller's clips.
class AnimatorClips {
public:
    static constexpr size_t kMaxClips = 256;
    static constexpr float kMaxClipSeconds = 60;

    struct Clip {
        std::string animator;
        std::string name;
        float length = 0;
        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("animator", &Clip::animator),
                                      engine::Field("name", &Clip::name),
                                      engine::Field("length", &Clip::length));
        }
    };

    // False (logged) for a clip with a bad length or too many clips; the table is left as it was.
    bool Set(std::vector<Clip> clips);
    // A JSON array of clips; false (logged) when it is not one or a clip is refused.
    bool Load(std::string_view text);

    // Length of the first clip of that animator with that name.
    std::optional<float> Length(std::string_view animator, std::string_view name) const;

private:
    std::vector<Clip> clips_;
};

}  // namespace Quorvale::Battle
