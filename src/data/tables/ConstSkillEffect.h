#pragma once
#include <string>
#include <string_view>

// The status id of the lasting effect a skill leaves; the empty text for a skill that leaves none.
// Shared by the battle's set-up and the combat pages, which load the effect's bundles with the skill's.
class ConstSkillEffect {
public:
    static std::string Of(std::string_view skillID) {
        struct Row {
            std::string_view skill;
            const char* status;
        };
        static constexpr Row kRows[] = {
            {"E0005", "E0005A"}, {"E0026", "E0026A"}, {"E0027", "E0026A"}, {"E0028", "E0028A"},
            {"E0029", "E0028A"}, {"E0030", "E0030A"}, {"E0031", "E0030A"}, {"E0032", "E0032A"},
            {"E0033", "E0032A"}, {"E0034", "E0032A"}, {"E0036", "E0036A"}, {"E0038", "E0038A"},
            {"E0039", "E0038A"}, {"E0041", "E0041A"}, {"E0042", "E0041A"},
        };
        for (const Row& r : kRows)
            if (r.skill == skillID) return r.status;
        return {};
    }
};
