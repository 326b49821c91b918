/*
 * Decides which anchors get a copy of an effect template and which of those copies a combatant
 * later uses. Place turns a target type into anchors and appends the copies that are not there
 * yet; Register works out anchors the same way, looks the copies up by name and returns their
 * handles. Both share one growing list, so Place has to run before Register can find anything.
 * Nothing here removes or reorders copies, which keeps a handle equal to its index.
 */
#include "combat/SkillEffectPlacement.h"

#include <algorithm>
#include <utility>

namespace Quorvale::Battle {
namespace {

// An empty id counts as blank too, since all_of holds on an empty range.
bool Blank(std::string_view id) {
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

SkillEffectPlacement::SkillEffectPlacement(std::vector<std::string> templates, size_t enemySlots,
                                           size_t petCards)
    : templates_(std::move(templates)), enemySlots_(enemySlots), petCards_(petCards) {}

// A handle out of range, including the default -1, gives null. The pointer is good only until
// Place next adds a copy, because the vector may then move its elements.
SkillEffectPlacement::Copy* SkillEffectPlacement::At(int32_t handle) {
    if (handle < 0 || handle >= static_cast<int32_t>(copies_.size())) return nullptr;
    return &copies_[static_cast<size_t>(handle)];
}

const SkillEffectPlacement::Copy* SkillEffectPlacement::At(int32_t handle) const {
    if (handle < 0 || handle >= static_cast<int32_t>(copies_.size())) return nullptr;
    return &copies_[static_cast<size_t>(handle)];
}

bool SkillEffectPlacement::HasTemplate(std::string_view name) const {
    return std::find(templates_.begin(), templates_.end(), name) != templates_.end();
}

std::vector<SkillEffectPlacement::Anchor> SkillEffectPlacement::Every(AnchorKind kind) const {
    std::vector<Anchor> out;
    const size_t n = kind == AnchorKind::EnemySlot ? enemySlots_ : petCards_;
    // Slots go out in ascending order, which Register relies on to return handles in slot order.
    for (size_t i = 0; i < n; ++i) out.push_back({kind, static_cast<int32_t>(i)});
    return out;
}

// With 3 enemy slots, a player's type 0 gives enemy slots 0 to 2, while its type 1 without
// multiTarget gives only the enemies' common anchor. An enemy's type 2 at sort 1 gives enemy slot
// 1.
std::vector<SkillEffectPlacement::Anchor> SkillEffectPlacement::AnchorsFor(Side side, int targetType,
                                                                           bool multiTarget, int sort,
                                                                           bool placing) const {
    const bool enemy = side == Side::Enemy;
    // "Own" and "opposite" as the side sees them: an enemy's own units are the enemy slots.
    const AnchorKind own = enemy ? AnchorKind::EnemySlot : AnchorKind::PetCard;
    const AnchorKind opposite = enemy ? AnchorKind::PetCard : AnchorKind::EnemySlot;
    const AnchorKind oppositeCommon = enemy ? AnchorKind::PlayerFather : AnchorKind::EnemyFather;
    const AnchorKind ownCommon = enemy ? AnchorKind::EnemyFather : AnchorKind::PlayerFather;
    auto one = [&](AnchorKind kind) -> std::vector<Anchor> {
        const size_t n = kind == AnchorKind::EnemySlot ? enemySlots_ : petCards_;
        // A sort outside the side's slots yields no anchor, so the caller's loop simply does
        // nothing.
        if (sort < 0 || static_cast<size_t>(sort) >= n) return {};
        return {{kind, sort}};
    };
    switch (targetType) {
        case 0:
            return Every(opposite);
        case 1:
            return multiTarget ? Every(opposite) : std::vector<Anchor>{{oppositeCommon, -1}};
        case 2:
            return one(own);
        case 3:
            return Every(own);
        case 4:
            return multiTarget ? Every(own) : std::vector<Anchor>{{ownCommon, -1}};
        case 5:
            // Placed on the enemy slot of that number for either side; nothing registers it.
            if (!placing) return {};
            return one(AnchorKind::EnemySlot);
        default:
            return {};
    }
}

// For a player's type 3 with two pet cards and id 7, the first call adds FX_7(Clone) on cards 0
// and 1 as handles 0 and 1; repeating it adds nothing.
void SkillEffectPlacement::Place(Side belongs, int targetType, std::string_view effectId, bool multiTarget,
                                 int sort) {
    if (Blank(effectId)) return;
    const std::string templateName = kTemplatePrefix + std::string(effectId);
    if (!HasTemplate(templateName)) return;
    const std::string name = templateName + kCopySuffix;
    for (const Anchor& anchor : AnchorsFor(belongs, targetType, multiTarget, sort, true)) {
        const bool common = anchor.slot == -1;
        const bool held = std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) {
            if (!(c.anchor == anchor)) return false;
            return common ? c.name.find(templateName) != std::string::npos : c.name == name;
        });
        if (held) continue;
        Copy copy;
        // Read the size before the push, so it is the index the copy is about to take.
        copy.handle = static_cast<int32_t>(copies_.size());
        copy.name = name;
        copy.templateName = templateName;
        copy.anchor = anchor;
        copies_.push_back(std::move(copy));
    }
}

std::vector<int32_t> SkillEffectPlacement::Find(Anchor anchor, std::string_view text) const {
    std::vector<int32_t> out;
    for (const Copy& c : copies_)
        if (c.anchor == anchor && c.name.find(text) != std::string::npos) out.push_back(c.handle);
    return out;
}

std::vector<int32_t> SkillEffectPlacement::Register(Side side, int targetType, std::string_view effectId,
                                                    bool multiTarget, int sort) {
    std::vector<int32_t> out;
    // Every copy's name ends in the suffix: without an id the rule would take them all.
    if (effectId.empty()) return out;
    const std::string text = std::string(effectId) + kCopySuffix;
    for (const Anchor& anchor : AnchorsFor(side, targetType, multiTarget, sort, false)) {
        const bool petSide = anchor.kind == AnchorKind::PetCard || anchor.kind == AnchorKind::PlayerFather;
        for (int32_t handle : Find(anchor, text)) {
            // The handles come straight from the list and the loop never grows it, so indexing
            // needs no range check and the reference stays valid.
            Copy& copy = copies_[static_cast<size_t>(handle)];
            // On the pets' side an enemy's effects sit lower; both sides' scale up there.
            if (petSide && side == Side::Enemy) copy.localPosition = std::array<float, 3>{0, -50, 0};
            // These are fixed values, not steps, so registering a shared copy again for the same
            // side leaves it unchanged.
            if (petSide) copy.localScale = 80;
            out.push_back(handle);
        }
    }
    return out;
}

}  // namespace Quorvale::Battle
