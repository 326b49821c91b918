// The combat pages' reply handling on their own: the chapter and level replies mark the tables'
// rows by number whatever their order, a short reply changes nothing, a short star list leaves
// stars unlit; the start's skill list grows by the lasting effects; the battle's bundles are
// picked per category.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "story/CombatManager.h"
#include "story/ICombatPetPanel.h"
#include "support/LogCapture.h"
#include "support/UiTest.h"

namespace {

CombatChapterData Chapter(const std::string& index, const std::string& api, bool open) {
    CombatChapterData c;
    c.indexChapter = index;
    c.nameChapter = "Chapter " + index;
    c.api = api;
    c.isInteractable = open;
    return c;
}

CombatLevelData Level(int api) {
    CombatLevelData l;
    l.api = api;
    l.nameLevel = "Level " + std::to_string(api);
    l.datasAchievement.resize(3);
    return l;
}

class CombatManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        combat.combatChapter = std::make_shared<DataBaseCombatChapter>();
        combat.combatChapter->combatChapterDatas = {Chapter("0", "100", true), Chapter("1", "1", false),
                                                    Chapter("2", "2", false)};
        for (const char* id : {"0", "1", "2"}) {
            auto table = std::make_shared<DataBaseCombatLevel>();
            table->ID = id;
            table->combatLevelDatas = {Level(1), Level(2)};
            levels.push_back(table);
        }
        combat.listDataBaseCombatLevel = &levels;
    }
    std::vector<bool> Open() const {
        std::vector<bool> open;
        for (const auto& c : combat.combatChapter->combatChapterDatas) open.push_back(c.isInteractable);
        return open;
    }

    CombatManager combat;
    std::vector<std::shared_ptr<DataBaseCombatLevel>> levels;
};

TEST_F(CombatManagerTest, TheChapterReplyMarksRowsByNumberInAnyOrder) {
    ASSERT_TRUE(combat.OnChapterReply(
        R"({"List":[{"Chapter":2,"Interactive":true},{"Chapter":100,"Interactive":false},{"Chapter":1,"Interactive":true}]})"));
    EXPECT_TRUE(combat.isChapterIicense);
    EXPECT_EQ(Open(), (std::vector<bool>{false, true, true}));
}

TEST_F(CombatManagerTest, AShortOrUnreadableChapterReplyChangesNothing) {
    for (const char* body :
         {R"({"List":[{"Chapter":100,"Interactive":false},{"Chapter":1,"Interactive":true}]})", "not json"}) {
        qvtest::LogCapture log;
        EXPECT_FALSE(combat.OnChapterReply(body)) << body;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "後端章資料與前端不符")) << body;
        EXPECT_FALSE(combat.isChapterIicense);
        EXPECT_EQ(Open(), (std::vector<bool>{true, false, false}));
    }
}

TEST_F(CombatManagerTest, AChapterRowWithoutANumberOrWithoutAnEntryIsLoggedAndSkipped) {
    combat.combatChapter->combatChapterDatas[1].api = " ";
    qvtest::LogCapture log;
    ASSERT_TRUE(combat.OnChapterReply(
        R"({"List":[{"Chapter":100,"Interactive":false},{"Chapter":7,"Interactive":true},{"Chapter":8,"Interactive":true}]})"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1的API未設定值")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "後端沒有第2章")) << log.Dump();
    EXPECT_EQ(Open(), (std::vector<bool>{false, false, false}));
}

TEST_F(CombatManagerTest, TheLevelReplyMarksLevelsAndStarsAndAShortStarListLeavesStarsUnlit) {
    levels[1]->combatLevelDatas[0].datasAchievement[2].star = true;
    qvtest::LogCapture log;
    ASSERT_TRUE(combat.OnLevelReply(1, R"({"List":[
        {"Level":2,"Interactive":false,"Star":[true,false,true]},
        {"Level":1,"Interactive":true,"Star":[false,true]}]})"));
    EXPECT_TRUE(combat.isOpenToLevelDone);
    ASSERT_EQ(combat.nowCombatLevel, levels[1]) << "the table whose ID is the chapter's indexChapter";
    const auto& rows = levels[1]->combatLevelDatas;
    EXPECT_TRUE(rows[0].isInteractable);
    EXPECT_FALSE(rows[1].isInteractable);
    auto stars = [](const CombatLevelData& l) {
        return std::vector<bool>{l.datasAchievement[0].star, l.datasAchievement[1].star,
                                 l.datasAchievement[2].star};
    };
    EXPECT_EQ(stars(rows[0]), (std::vector<bool>{false, true, false})) << "the missing third star is unlit";
    EXPECT_EQ(stars(rows[1]), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "星數不足")) << log.Dump();
}

TEST_F(CombatManagerTest, AShortLevelReplyOrAnUnknownChapterOpensNothing) {
    for (
        auto [chapter, body] : std::vector<std::pair<int, const char*>>{
            {1, R"({"List":[{"Level":1,"Interactive":true,"Star":[true,true,true]}]})"},
            {9,
             R"({"List":[{"Level":1,"Interactive":true,"Star":[]},{"Level":2,"Interactive":true,"Star":[]}]})"}}) {
        EXPECT_FALSE(combat.OnLevelReply(chapter, body)) << chapter;
        EXPECT_FALSE(combat.isOpenToLevelDone);
        EXPECT_FALSE(levels[1]->combatLevelDatas[0].isInteractable);
        EXPECT_FALSE(levels[1]->combatLevelDatas[0].datasAchievement[0].star);
    }
}

TEST_F(CombatManagerTest, ARewardColumnShowsItsIconAndAmountAndAMissingRecordNoIcon) {
    auto table = levels[1];
    CombatLevelData& level = table->combatLevelDatas[1];
    auto coin = std::make_shared<Quorvale::IDataBase>();
    coin->icon = "items/coin";
    level.datasMayReward = {{coin, "x100"}, {nullptr, "x1"}};
    combat.nowCombatLevel = table;
    combat.nowCombatLevelData = &level;
    struct Case {
        int index;
        const char* icon;
        const char* count;
        bool logged;
    };
    for (const Case& c : {Case{0, "items/coin", "x100", false}, Case{1, "", "x1", true}}) {
        SCOPED_TRACE(c.index);
        engine::Image icon;
        engine::Label count;
        icon.sprite = "stale";
        qvtest::LogCapture log;
        combat.OnFillItem_Ready(c.index, &icon, &count);
        EXPECT_EQ(icon.sprite, c.icon);
        EXPECT_EQ(count.text, c.count);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "1_第2關_第2項:對戰獎勵設定異常"), c.logged)
            << log.Dump();
    }
}

TEST(CombatManagerSkills, TheSkillListGrowsByEachLastingEffectOnce) {
    struct Case {
        std::vector<std::string> given, grown;
    };
    const Case cases[] = {
        {{"E0032", "E0010"}, {"E0032", "E0010", "E0032A"}},
        {{"E0041", "E0042"}, {"E0041", "E0042", "E0041A", "E0041A"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto skills = c.given;
        CombatManager::GrowSkillList(skills);
        EXPECT_EQ(skills, c.grown);
    }
}

// The start reply's list is grown; a list longer than any battle's is cut first (logged), so a
// hostile reply cannot make the battle load bundles without end.
TEST(CombatManagerSkills, TheStartReplysSkillsAreCutToTheLimitThenGrown) {
    std::string many = R"({"Skill":[)";
    for (size_t i = 0; i < CombatManager::kMaxBattleSkills + 40; ++i) many += R"("E0032",)";
    many.back() = ']';
    many += "}";
    struct Case {
        std::string body;
        std::optional<size_t> size;
        bool logged;
    };
    const Case cases[] = {
        {R"({"Skill":["E0032","E0010"]})", 3, false},
        {many, 2 * CombatManager::kMaxBattleSkills, true},
        {R"({})", std::nullopt, false},
        {"not json", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        qvtest::LogCapture log;
        auto skills = CombatManager::SkillsOfStartReply(c.body);
        ASSERT_EQ(skills.has_value(), c.size.has_value());
        if (skills) {
            EXPECT_EQ(skills->size(), *c.size);
            EXPECT_EQ(skills->back(), "E0032A");
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "CombatManager"), c.logged) << log.Dump();
    }
}

TEST(CombatManagerSkills, EachCategoryGetsTheFirstBundleOfEachIdAndNothingForAnIdItLacks) {
    auto category = [](const std::string& name, std::vector<std::string> bundles) {
        Quorvale::DataBaseBundle b;
        b.name = name;
        for (auto& n : bundles) {
            Quorvale::BundleData d;
            d.BundleName = n;
            b._bundleData.push_back(d);
        }
        return b;
    };
    std::vector<Quorvale::DataBaseBundle> categories = {
        category("effect", {"effect/e0010_hit", "effect/e0032a_loop", "effect/e0010_second"}),
        category("sound", {"sound/e0032"}),
        category("empty", {}),
    };
    auto picked = CombatManager::BundlesFor({"E0010", "E0032A", "E0032"}, categories);
    ASSERT_EQ(picked.size(), 3u) << "one entry per category";
    auto names = [](const Quorvale::DataBaseBundle& b) {
        std::vector<std::string> n;
        for (const auto& d : b._bundleData) n.push_back(d.BundleName);
        return n;
    };
    EXPECT_EQ(names(picked[0]),
              (std::vector<std::string>{"effect/e0010_hit", "effect/e0032a_loop", "effect/e0032a_loop"}))
        << "E0032 is found in e0032a's name too";
    EXPECT_EQ(names(picked[1]), (std::vector<std::string>{"sound/e0032"}));
    EXPECT_TRUE(picked[2]._bundleData.empty());
    EXPECT_EQ(picked[1].name, "sound");
}

// Three toggles of one group, team n's at n.
std::array<engine::Toggle*, 3> TeamToggles(engine::Object* parent, const std::string& name) {
    engine::Object* holder = engine::UiBuilder::CreateRect(parent, name, {0.f, 0.f}, {900.f, 90.f})->object();
    auto* group = holder->AddComponent<engine::ToggleGroup>();
    std::array<engine::Toggle*, 3> toggles{};
    for (int t = 0; t < 3; ++t) {
        toggles[static_cast<size_t>(t)] = engine::UiBuilder::CreateToggle(
            holder, "Team" + std::to_string(t), "", {300.f * static_cast<float>(t - 1), 0.f}, {240.f, 80.f});
        toggles[static_cast<size_t>(t)]->SetGroup(group);
    }
    toggles[0]->SetIsOn(true);
    return toggles;
}

class FakePetPanel : public ICombatPetPanel {
public:
    engine::Toggle* TeamToggle(int team) override { return toggles[static_cast<size_t>(team)]; }
    void SetTeamInfo(std::shared_ptr<Quorvale::DataBasePlayer::TeamList>) override {}
    void UpgrateEvent(const std::shared_ptr<Quorvale::DataBaseNewPets>&) override {}
    std::array<engine::Toggle*, 3> toggles{};
};

class CombatTeamToggleTest : public qvtest::UiTest {
protected:
    ~CombatTeamToggleTest() override { Quorvale::Infoinspector::Reset(); }
};

// A ready-page toggle used before the pet panel exists shows its team and is logged; once the
// panel has chosen its saved team, the ready page lights that team's toggle.
TEST_F(CombatTeamToggleTest, ATeamChosenBeforeThePetPanelGivesWayToThePanelsTeam) {
    Quorvale::Infoinspector::Reset();
    engine::Object* canvas = MakeCanvas("Canvas")->object();
    auto ours = TeamToggles(canvas, "Ready");
    FakePetPanel panel;
    panel.toggles = TeamToggles(canvas, "Panel");
    CombatManager combat;
    combat.taskHost = canvas->GetComponent<engine::Canvas>();
    combat.toggle_Team0 = ours[0];
    combat.toggle_Team1 = ours[1];
    combat.toggle_Team2 = ours[2];
    combat.Initialize();
    stepFrames(2);

    qvtest::LogCapture log;
    ours[1]->SetIsOn(true);
    EXPECT_EQ(Quorvale::Infoinspector::_SelectTeam, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "before the pet panel is built")) << log.Dump();

    Quorvale::Infoinspector::_SelectTeam = 2;  // the panel's saved team
    panel.toggles[2]->SetIsOn(true);
    combat.petBackageManager = &panel;
    stepFrames(2);
    EXPECT_TRUE(ours[2]->isOn());
    EXPECT_FALSE(ours[1]->isOn());
    EXPECT_EQ(Quorvale::Infoinspector::_SelectTeam, 2);
}

}  // namespace
