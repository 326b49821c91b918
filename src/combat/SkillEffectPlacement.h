#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Battle {

// Where the battle's skill effects sit. At set-up each effect template gets at most one copy per
// anchor; from then on copies are only played and stopped, by handle (the copy's index here).
//
// For the scene: once the battle is built, Copies() lists every copy. Put an instance of the
// template `templateName` under the anchor the copy names (enemy slot i: "EnemySkillSub" entry i;
// pet card i: that card's "PlayerSkillSub"; the two common anchors: "EnemySkillFather" and
// "PlayerSkillFather"), keeping the template's own placement unless the copy carries a local
// position or scale, and name it `name`. EffectPlay and EffectStop events carry the handle in
// their slot. A copy placed for several combatants is one instance: each plays the same copy.
class SkillEffectPlacement {
public:
    static constexpr const char* kTemplatePrefix = "FX_";
    static constexpr const char* kCopySuffix = "(Clone)";

    enum class AnchorKind : uint8_t { EnemySlot, PetCard, EnemyFather, PlayerFather };
    struct Anchor {
        AnchorKind kind = AnchorKind::EnemyFather;
        int32_t slot = -1;  // the slot of an enemy or a card; -1 for the common anchors
        bool operator==(const Anchor&) const = default;
    };
    struct Copy {
        int32_t handle = -1;
        std::string name;          // "FX_" + effect id + "(Clone)"
        std::string templateName;  // "FX_" + effect id
        Anchor anchor;
        // Set once a registration moves or scales the copy; otherwise the template's own hold.
        std::optional<std::array<float, 3>> localPosition;
        std::optional<float> localScale;
    };
    enum class Side : uint8_t { Enemy, Player };

    // The names of the templates the loaded bundles hold ("FX_" + effect id), and the number of
    // enemy slots and pet cards, each with its own anchor.
    SkillEffectPlacement(std::vector<std::string> templates, size_t enemySlots, size_t petCards);

    // Places copies of "FX_" + effectId for a combatant of side `belongs` at `sort`, in the anchors
    // its target type names; an anchor that already holds that effect keeps its copy. A blank id,
    // a missing template or a target type without anchors places nothing. multiTarget: the skill
    // is one of the side-wide status skills, which place on every unit instead of a common anchor.
    void Place(Side belongs, int targetType, std::string_view effectId, bool multiTarget, int sort);

    // The copies that register with a combatant of that side at `sort` for its target type, in
    // anchor order and, within an anchor, in placing order: with one copy per anchor, position i
    // is the one on slot i. Moves and scales them as the side's rule says. An empty id registers
    // nothing.
    std::vector<int32_t> Register(Side side, int targetType, std::string_view effectId, bool multiTarget,
                                  int sort);

    // The copies under that anchor whose names contain text, in placing order.
    std::vector<int32_t> Find(Anchor anchor, std::string_view text) const;

    const std::vector<Copy>& Copies() const { return copies_; }
    Copy* At(int32_t handle);
    const Copy* At(int32_t handle) const;

private:
    std::vector<Anchor> AnchorsFor(Side side, int targetType, bool multiTarget, int sort, bool placing) const;
    std::vector<Anchor> Every(AnchorKind kind) const;
    bool HasTemplate(std::string_view name) const;

    std::vector<std::string> templates_;
    size_t enemySlots_ = 0;
    size_t petCards_ = 0;
    std::vector<Copy> copies_;
};

}  // namespace Quorvale::Battle
