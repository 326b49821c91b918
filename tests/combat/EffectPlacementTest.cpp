#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace combattest {
namespace {

using Placement = SkillEffectPlacement;
using AK = Placement::AnchorKind;
using PSide = Placement::Side;

// "E2" enemy slot 2, "P1" pet card 1, "EF" / "PF" the common anchors.
std::string Where(const Placement::Anchor& a) {
    switch (a.kind) {
        case AK::EnemySlot:
            return "E" + std::to_string(a.slot);
        case AK::PetCard:
            return "P" + std::to_string(a.slot);
        case AK::EnemyFather:
            return "EF";
        case AK::PlayerFather:
            return "PF";
    }
    return "?";
}

std::vector<std::string> Anchors(const Placement& p, const std::vector<int32_t>& handles) {
    std::vector<std::string> out;
    for (int32_t h : handles) out.push_back(Where(p.At(h)->anchor));
    return out;
}

std::vector<std::string> AllAnchors(const Placement& p) {
    std::vector<std::string> out;
    for (const auto& c : p.Copies()) out.push_back(Where(c.anchor));
    return out;
}

const std::vector<std::string> kEnemies{"E0", "E1", "E2", "E3"};
const std::vector<std::string> kCards{"P0", "P1", "P2", "P3"};

// Where each side's target types put copies, and which of them register with the combatant, for
// a combatant at slot 2.
TEST(SkillEffectPlacement, AnchorsByTargetType) {
    struct Case {
        PSide side;
        int type;
        bool multi;
        std::vector<std::string> placed, registered;
    } cases[] = {
        {PSide::Enemy, 0, false, kCards, kCards},
        {PSide::Enemy, 1, false, {"PF"}, {"PF"}},
        {PSide::Enemy, 1, true, kCards, kCards},
        {PSide::Enemy, 2, false, {"E2"}, {"E2"}},
        {PSide::Enemy, 3, false, kEnemies, kEnemies},
        {PSide::Enemy, 4, false, {"EF"}, {"EF"}},
        {PSide::Enemy, 4, true, kEnemies, kEnemies},
        {PSide::Enemy, 5, false, {"E2"}, {}},
        {PSide::Enemy, 6, false, {}, {}},
        {PSide::Player, 0, false, kEnemies, kEnemies},
        {PSide::Player, 1, false, {"EF"}, {"EF"}},
        {PSide::Player, 1, true, kEnemies, kEnemies},
        {PSide::Player, 2, false, {"P2"}, {"P2"}},
        {PSide::Player, 3, false, kCards, kCards},
        {PSide::Player, 4, false, {"PF"}, {"PF"}},
        {PSide::Player, 4, true, kCards, kCards},
        {PSide::Player, 5, false, {"E2"}, {}},
        {PSide::Player, -1, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.side == PSide::Enemy ? "enemy type " : "pet type ") + std::to_string(c.type) +
                     (c.multi ? " side-wide" : ""));
        Placement p({"FX_E1"}, 4, 4);
        p.Place(c.side, c.type, "E1", c.multi, 2);
        EXPECT_EQ(AllAnchors(p), c.placed);
        for (const auto& copy : p.Copies()) {
            EXPECT_EQ(copy.name, "FX_E1(Clone)");
            EXPECT_EQ(copy.templateName, "FX_E1");
        }
        EXPECT_EQ(Anchors(p, p.Register(c.side, c.type, "E1", c.multi, 2)), c.registered);
    }
}

// On the pets' side registration moves an enemy's copies down and scales both sides' copies; the
// enemies' side keeps the templates' own placement.
TEST(SkillEffectPlacement, RegistrationMovesAndScalesOnThePetsSideOnly) {
    using Pos = std::optional<std::array<float, 3>>;
    struct Case {
        PSide side;
        int type;
        Pos position;
        std::optional<float> scale;
    } cases[] = {
        {PSide::Enemy, 0, std::array<float, 3>{0, -50, 0}, 80.f},
        {PSide::Enemy, 1, std::array<float, 3>{0, -50, 0}, 80.f},
        {PSide::Enemy, 3, std::nullopt, std::nullopt},
        {PSide::Player, 0, std::nullopt, std::nullopt},
        {PSide::Player, 3, std::nullopt, 80.f},
        {PSide::Player, 4, std::nullopt, 80.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.side)) + "/" + std::to_string(c.type));
        Placement p({"FX_E1"}, 4, 4);
        p.Place(c.side, c.type, "E1", false, 0);
        EXPECT_FALSE(p.Copies().front().localScale.has_value());
        auto handles = p.Register(c.side, c.type, "E1", false, 0);
        ASSERT_FALSE(handles.empty());
        for (int32_t h : handles) {
            EXPECT_EQ(p.At(h)->localPosition, c.position);
            EXPECT_EQ(p.At(h)->localScale, c.scale);
        }
    }
}

TEST(SkillEffectPlacement, OneCopyPerAnchorAndNothingWithoutAnIdOrATemplate) {
    Placement p({"FX_E1", "FX_E1A"}, 4, 4);
    p.Place(PSide::Enemy, 3, "E1", false, 0);
    p.Place(PSide::Enemy, 3, "E1", false, 1);
    p.Place(PSide::Enemy, 2, "E1", false, 3);
    EXPECT_EQ(AllAnchors(p), kEnemies);
    // A common anchor counts any copy whose name holds the template's: "FX_E1A" holds "FX_E1".
    p.Place(PSide::Enemy, 4, "E1A", false, 0);
    p.Place(PSide::Enemy, 4, "E1", false, 0);
    EXPECT_EQ(p.Copies().size(), 5u);
    for (const char* id : {"", "  ", "E9"}) p.Place(PSide::Enemy, 3, id, false, 0);
    EXPECT_EQ(p.Copies().size(), 5u);
    // Registration matches id + "(Clone)": E1's copies, not E1A's.
    EXPECT_EQ(Anchors(p, p.Register(PSide::Enemy, 4, "E1", false, 0)), std::vector<std::string>{});
    EXPECT_EQ(Anchors(p, p.Register(PSide::Enemy, 4, "E1A", false, 0)), std::vector<std::string>{"EF"});
    // Mend: every copy's name ends in "(Clone)", so an empty id took every copy there.
    EXPECT_TRUE(p.Register(PSide::Enemy, 3, "", false, 0).empty());
    // A slot outside the anchors places nothing.
    p.Place(PSide::Player, 2, "E1", false, 4);
    EXPECT_EQ(p.Copies().size(), 5u);
}

class EffectSetUp : public BattleFixture {
protected:
    PetBattleData& Pet(int slot) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(slot)]; }
    EnemyBattleData& Enemy(int wave, int sort) {
        return battle->_enemyBattleInfo
            ._enemyBattleData[static_cast<size_t>(wave)][static_cast<size_t>(sort)];
    }
    BattleStory_BattleManager& BuildWith(Episode_JsonBundle e, std::vector<std::string> templates) {
        BattleStory_BattleManager::Inputs in;
        in.episode = std::move(e);
        in.tables = tables.get();
        in.clips = Clips(0, 0);
        in.sink = &sink;
        in.skillTable = skillTable;
        in.effectTemplates = std::move(templates);
        sink.clock = nullptr;
        auto built = BattleStory_BattleManager::Create(std::move(in));
        EXPECT_TRUE(built.battle) << built.refusal;
        battle = std::move(built.battle);
        sink.clock = battle.get();
        return *battle;
    }
};

// The set-up places and registers every combatant's effects, so the skills and statuses play
// real copies: two enemies with one skill share one copy per anchor.
TEST_F(EffectSetUp, EnemiesAndCardsGetTheirCopies) {
    skillTable = {{"E0026", SkillType::Single_Sleep, {2}}, {"E0027", SkillType::Multiple_Sleep, {2}}};
    Episode_JsonBundle e = SampleEpisode();
    e.Monster = {{Pawn(101, 100), Pawn(201, 100)}, {Pawn(901, 100)}};
    for (auto& line : e.Monster)
        for (auto& m : line) {
            m.IDSkill = "E0026";
            m.SkillTargetType = 1;
        }
    e.Monster[1][0].IDNormal = "N9";
    // The first enemy's sleep goes to the weakest pet, slot 0: one copy on a common anchor serves
    // position 0 only.
    e.Monster[0][0].AtkType = 3;
    e.Pet = {Pawn(101, 100), Pawn(201, 100)};
    e.Pet[0].HP = 50;
    e.Pet[0].IDSkill = "E0027";
    e.Pet[0].SkillTargetType = 1;
    BattleStory_BattleManager& b = BuildWith(e, {"FX_E0026", "FX_E0026A", "FX_E0027", "FX_E0000", "FX_N9"});
    const Placement& p = b.Effects();
    // The enemies' single sleep on the pets' common anchor: one copy of each, shared by all three.
    const auto sleep = p.Find({AK::PlayerFather, -1}, "E0026(Clone)");
    const auto sleepLasting = p.Find({AK::PlayerFather, -1}, "E0026A(Clone)");
    ASSERT_EQ(sleep.size(), 1u);
    ASSERT_EQ(sleepLasting.size(), 1u);
    for (auto [w, s] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
        EXPECT_EQ(Enemy(w, s).SkillEffectPS, sleep);
        EXPECT_EQ(Enemy(w, s).SkillEffectConstPS, sleepLasting);
    }
    EXPECT_EQ(p.At(sleep[0])->localPosition, (std::array<float, 3>{0, -50, 0}));
    EXPECT_EQ(p.At(sleep[0])->localScale, 80.f);
    // Normal attacks: one per card for the enemies, lower and at 60; the pets' on the enemies' side.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto normal = p.Find({AK::PetCard, i}, "FX_E0000");
        ASSERT_EQ(normal.size(), 1u);
        EXPECT_EQ(Enemy(0, 0).NormalATK_Effect[static_cast<size_t>(i)], normal[0]);
        EXPECT_EQ(Enemy(0, 1).NormalATK_Effect[static_cast<size_t>(i)], normal[0]);
        EXPECT_EQ(p.At(normal[0])->localScale, 60.f);
        EXPECT_EQ(Enemy(1, 0).NormalATK_Effect[static_cast<size_t>(i)], p.Find({AK::PetCard, i}, "FX_N9")[0]);
    }
    EXPECT_EQ(Pet(0).NormalATK_Effect, p.Find({AK::EnemyFather, -1}, "FX_E0000")[0]);
    // The pet's side-wide sleep: one copy of each per enemy slot, position i on slot i; a pet
    // without a template of its skill registers nothing; the empty cards place nothing.
    ASSERT_EQ(Anchors(p, Pet(0).SkillEffectPS), kEnemies);
    EXPECT_EQ(Anchors(p, Pet(0).SkillEffectConstPS), kEnemies);
    EXPECT_TRUE(Pet(1).SkillEffectPS.empty());
    EXPECT_TRUE(Pet(2).SkillEffectPS.empty() && Pet(2).NormalATK_Effect == -1);
    // A status now shows its lasting copy, and its end stops it.
    sink.events.clear();
    b.OnSkillNew({BattleStory_BattleManager::SelectBy::ENEMY, 0, 0}, "E0026", -1);
    ASSERT_EQ(b.ATPSort, 0);
    ASSERT_EQ(Pet(0).Status.size(), 1u);
    EXPECT_EQ(Pet(0).Status[0].BuffBelongs, sleepLasting[0]);
    std::vector<int32_t> played;
    for (const auto& ev : sink.events)
        if (ev.kind == BattleEvent::Kind::EffectPlay) played.push_back(ev.slot);
    EXPECT_EQ(played, (std::vector<int32_t>{sleep[0], sleepLasting[0]}));
    Pet(0).DoHPValue(-1);
    Pet(0).DoHPValue(-1);
    EXPECT_EQ(sink.Count(BattleEvent::Kind::EffectStop, "E0026A"), 1);
}

// A speed-up speeds every distinct copy of the pets' lists, then of the enemies'.
TEST_F(EffectSetUp, TheSpeedUpListsEachSidesDistinctCopies) {
    skillTable = {{"E0027", SkillType::Multiple_Sleep, {2}}, {"E0001", SkillType::Single_Damage, {100}}};
    Episode_JsonBundle e = SampleEpisode();
    e.Monster = {{Pawn(101, 100), Pawn(201, 100)}};
    e.BBG = {"bg/wave0"};
    for (auto& m : e.Monster[0]) m.SkillTargetType = 0;
    e.Pet = {Pawn(101, 100), Pawn(201, 100)};
    for (auto& pet : e.Pet) pet.SkillTargetType = 3;
    BattleStory_BattleManager& b = BuildWith(e, {"FX_E0001"});
    // Both pets share the four copies on the cards; both enemies share the same four.
    ASSERT_EQ(Pet(0).SkillEffectPS.size(), 4u);
    EXPECT_EQ(Pet(1).SkillEffectPS, Pet(0).SkillEffectPS);
    EXPECT_EQ(Enemy(0, 0).SkillEffectPS, Pet(0).SkillEffectPS);
    std::vector<int32_t> expected = Pet(0).SkillEffectPS;
    expected.insert(expected.end(), Pet(0).SkillEffectPS.begin(), Pet(0).SkillEffectPS.end());
    EXPECT_EQ(b.View().skillParticleEffects(), expected);
}

}  // namespace
}  // namespace combattest
