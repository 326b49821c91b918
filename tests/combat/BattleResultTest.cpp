/*
 * Fills a result panel after a stage and checks its rewards, stars, texts, avatar and experience
 * bar, together with what the role itself gains. The fixture builds the panel in an empty scene
 * and installs the role and the item table through statics, where SetResult finds them. SetResult
 * lists the rewards first and then compares the number of flags with the detail stars; only when
 * they match do the stars, the conditions and the role follow. The bar moves in a task of its own,
 * so its tests step frames. Texts and sprites start with known values, so that an untouched part
 * can be told from a written one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/BattleResult.h"
#include "combat/PlayerInfo.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDriver.h"
#include "support/EngineTest.h"

namespace turnbattletest {
namespace {

using Quorvale::BattleResult;
using Tanglow::Common::ResponeResultBundle;

// A result panel as its template is set up: two panel stars, three detail stars, three
// achievement labels, the reward row, the texts, the avatar, the experience bar and three buttons.
// The role (level 5, experience 90, limit 100 at level 5) and an item table with one icon.
class ResultPanel : public qvtest::EngineTest {
protected:
    // The world comes first because every widget is created in it; the tables and the role must be
    // in place before a test calls SetResult.
    ResultPanel() {
        LoadEmptyScene();
        engine::Object* canvas = engine::UiBuilder::CreateCanvas(world(), "TargetCanvas")->object();
        engine::Object* root = engine::UiBuilder::CreatePanel(canvas, "Win", {0.f, 0.f}, {1080.f, 1920.f});
        panel = root->AddComponent<BattleResult>();
        // Index 0 is the sprite for a missed star, index 1 the one for an earned star.
        panel->img_star = {"ui/star_off", "ui/star_on"};
        // One star fewer than the detail list, so three flags also test that the last one finds no
        // panel star.
        for (int i = 0; i < 2; ++i)
            panel->StarList.emplace_back(
                engine::UiBuilder::CreateImage(root, "Star" + std::to_string(i), {}, {40.f, 40.f}));
        for (int i = 0; i < 3; ++i) {
            panel->StarListDetail.emplace_back(
                engine::UiBuilder::CreateImage(root, "DetailStar" + std::to_string(i), {}, {40.f, 40.f}));
            panel->achieveList.emplace_back(
                engine::UiBuilder::CreateLabel(root, "Achieve" + std::to_string(i), "", {}, {400.f, 40.f}));
        }
        panel->rewardHandler = engine::UiBuilder::CreateRect(root, "Rewards", {}, {800.f, 120.f})->object();
        panel->RewardImgPrefab = engine::ObjectTemplate("Reward", [](engine::World& w) {
            engine::Object* entry = w.CreateObject("Reward");
            entry->AddComponent<engine::UiRect>();
            // Starts black, so a test can see that a found icon turns the image white.
            engine::UiBuilder::CreateImage(entry, "Icon", {}, {80.f, 80.f})->color = {0.f, 0.f, 0.f, 1.f};
            engine::UiBuilder::CreateLabel(entry, "Count", "", {}, {80.f, 30.f});
            return entry;
        });
        // The bare words "EXP", "Coin" and "Lv" are markers: a test that still reads them knows
        // that the label was not written.
        panel->txt_EXP = engine::UiBuilder::CreateLabel(root, "txt_EXP", "EXP", {}, {200.f, 40.f});
        panel->txt_Coin = engine::UiBuilder::CreateLabel(root, "txt_Coin", "Coin", {}, {200.f, 40.f});
        panel->txt_Level = engine::UiBuilder::CreateLabel(root, "txt_Level", "Lv", {}, {200.f, 40.f});
        panel->img_Player = engine::UiBuilder::CreateImage(root, "img_Player", {}, {100.f, 100.f});
        engine::Slider* bar =
            engine::UiBuilder::CreateSlider(root, "slider_Exp", {}, {400.f, 20.f}, 0.f, 200.f);
        engine::UiBuilder::CreateLabel(bar->object(), "Text", "", {}, {400.f, 20.f});
        panel->slider_Exp = bar;
        for (int i = 0; i < 3; ++i)
            panel->buttons.emplace_back(engine::UiBuilder::CreateButton(
                root, "Button" + std::to_string(i), "", {-300.f + 300.f * i, -600.f}, {200.f, 100.f}));

        tables = std::make_unique<Quorvale::DataBaseManager>();
        Quorvale::DataBaseManager::Instance = tables.get();
        auto potion = std::make_shared<Quorvale::IDataBase>();
        potion->ID = 1101;
        potion->icon = "items/potion";
        tables->ItemInfoList = {potion};
        // Level 5 is the only level with a limit; any other level, such as 9, has none.
        Quorvale::DataBaseManager::PlayerExpTable =
            std::vector<std::optional<Tanglow::Common::Level>>{Tanglow::Common::Level{5, 100}};

        player = std::make_shared<Quorvale::PlayerInfo>();
        player->Level = 5;
        player->Exp = 90;
        // The avatar on the panel is taken from this first pet's icon.
        player->PetsbackPack[0]->icon = "avatars/mira";
        Quorvale::Infoinspector::CurrentPlayer = player;
    }
    // Runs before the members are destroyed, so the static never points at a table that is gone.
    ~ResultPanel() override { Quorvale::DataBaseManager::Instance = nullptr; }

    // One stage result with two visible rewards. Item 9999 is not in the item table and so has no
    // icon, 1101 has one, and the empty optional must be skipped without leaving an entry.
    static ResponeResultBundle Rewards(int exp) {
        ResponeResultBundle bundle;
        bundle.Exp = exp;
        bundle.Coin = 40;
        Tanglow::Common::Equip sword;
        sword.ItemID = 9999;
        sword.Count = 1;
        Tanglow::Common::Prop potion;
        potion.ItemID = 1101;
        potion.Count = 3;
        bundle.Equip = std::vector<std::optional<Tanglow::Common::Equip>>{sword};
        bundle.Props = std::vector<std::optional<Tanglow::Common::Prop>>{std::nullopt, potion};
        return bundle;
    }

    // Reads the sprite and the count of each entry in child order, which is the order in which the
    // rewards were added.
    std::vector<std::pair<std::string, std::string>> RewardEntries() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (engine::Object* entry : panel->rewardHandler->children()) {
            out.emplace_back(entry->GetComponentInChildren<engine::Image>()->sprite,
                             entry->GetComponentInChildren<engine::Label>()->text);
        }
        return out;
    }

    std::vector<std::string> Sprites(const std::vector<engine::Ref<engine::Image>>& images) const {
        std::vector<std::string> out;
        for (const auto& image : images) out.push_back(image->sprite);
        return out;
    }

    BattleResult* panel = nullptr;
    std::unique_ptr<Quorvale::DataBaseManager> tables;
    std::shared_ptr<Quorvale::PlayerInfo> player;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(ResultPanel, AWinFillsRewardsStarsTextsAndTheRole) {
    // 90 + 5 = 95 stays below the limit of 100, so the level does not change. The condition "x" is
    // no known number and must give the fallback text.
    panel->SetResult(Rewards(5), {true, false, true}, {"2", "x", "8"});
    EXPECT_EQ(RewardEntries(), (Pairs{{"", "1"}, {"items/potion", "3"}}));
    EXPECT_EQ(panel->rewardHandler->GetChild(1)->GetComponentInChildren<engine::Image>()->color,
              engine::Color::white());
    EXPECT_EQ(panel->txt_EXP->text, "EXP: +5");
    EXPECT_EQ(panel->txt_Coin->text, "Coin: +40");
    // The two panel stars show the first two flags; the third appears only among the detail stars.
    EXPECT_EQ(Sprites(panel->StarList), (std::vector<std::string>{"ui/star_on", "ui/star_off"}));
    EXPECT_EQ(Sprites(panel->StarListDetail),
              (std::vector<std::string>{"ui/star_on", "ui/star_off", "ui/star_on"}));
    EXPECT_EQ(panel->achieveList[0]->text, "我方全員存活");
    EXPECT_EQ(panel->achieveList[1]->text, "未知的完成條件");
    // The trailing tab is part of the expected text.
    EXPECT_EQ(panel->achieveList[2]->text, "0次復活並通關\t");
    EXPECT_EQ(panel->img_Player->sprite, "avatars/mira");
    EXPECT_EQ(player->Exp, 95);
    EXPECT_EQ(player->Level, 5);
    EXPECT_EQ(panel->txt_Level->text, "Lv 5");
    // The range built as 0 to 200 now ends at the limit of the role's level.
    EXPECT_FLOAT_EQ(panel->slider_Exp->maxValue(), 100.f);
}

TEST_F(ResultPanel, AFlagCountThatMissesTheDetailStarsStopsAfterTheRewards) {
    // Two flags against three detail stars. The rewards and the gain texts are already written
    // when the mismatch is noticed; everything later, the role's experience included, must stay as
    // it was.
    panel->SetResult(Rewards(5), {true, true}, {"1", "2"});
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, BattleResult::kFlagCountWarning));
    EXPECT_EQ(RewardEntries().size(), 2u);
    EXPECT_EQ(panel->txt_EXP->text, "EXP: +5");
    EXPECT_EQ(Sprites(panel->StarList), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(panel->achieveList[0]->text, "");
    EXPECT_EQ(panel->img_Player->sprite, "");
    EXPECT_EQ(player->Exp, 90);
    EXPECT_EQ(panel->txt_Level->text, "Lv");
}

TEST_F(ResultPanel, WithoutAStageResultNothingIsGainedOrListed) {
    // Without a bundle there are no gains, but the flag count matches, so conditions and avatar
    // are still filled. A single condition is enough for the first label.
    panel->SetResult(std::nullopt, {false, false, false}, {"1"});
    EXPECT_TRUE(RewardEntries().empty());
    EXPECT_EQ(panel->txt_EXP->text, "EXP");
    EXPECT_EQ(panel->txt_Level->text, "Lv");
    EXPECT_EQ(player->Exp, 90);
    EXPECT_EQ(panel->achieveList[0]->text, "滿血通關");
    EXPECT_EQ(panel->img_Player->sprite, "avatars/mira");
}

TEST_F(ResultPanel, ALevelUpKeepsTheOldLevelOnTheLabelAndTheBarStill) {
    // 90 + 30 = 120 passes the limit of 100: the level rises to 6 and 20 is carried over.
    panel->SetResult(Rewards(30), {false, false, false}, {});
    EXPECT_EQ(player->Level, 6);
    EXPECT_EQ(player->Exp, 20);
    EXPECT_EQ(panel->txt_Level->text, "Lv 5");
    // Gives a bar task, had one been started, time to move the value or write its text.
    stepFrames(5);
    EXPECT_FLOAT_EQ(panel->slider_Exp->value(), 90.f);
    EXPECT_EQ(panel->slider_Exp->object()->GetComponentInChildren<engine::Label>()->text, "");
}

TEST_F(ResultPanel, ExperienceStopsAtTheLargestValueAndALevelWithoutLimitGainsNothing) {
    player->Level = 9;  // the table has no limit for it
    // Ten below the largest value, so a plain addition of 100 would overflow; the sum must stop at
    // the maximum. With no limit for level 9, even that much experience brings no level-up.
    player->Exp = std::numeric_limits<int32_t>::max() - 10;
    panel->SetResult(Rewards(100), {false, false, false}, {});
    EXPECT_EQ(player->Exp, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(player->Level, 9);
    EXPECT_EQ(panel->txt_Level->text, "Lv 9");
}

TEST_F(ResultPanel, TheBarRunsUpToItsTargetAStepAFrame) {
    struct Case {
        float from;
        int target, limit;
        std::vector<std::string> labels;  // after the call, then after each frame
        float end;
    };
    // The bar moves by at most 7 a frame and does not pass its target: from 0 to 15 it shows 7, 14
    // and 15, and from 90 it goes straight to 95.
    const Case cases[] = {
        {90.f, 95, 100, {"90/100", "95/100", "95/100"}, 95.f},
        {0.f, 15, 100, {"0/100", "7/100", "14/100", "15/100"}, 15.f},
        // A target past the bar's range stops where the bar stops.
        {0.f, 12, 5, {"0/5", "5/5", "5/5"}, 5.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        engine::Slider* bar = panel->slider_Exp.get();
        // The previous case has left its own limit as the range, and a start value above that
        // would be cut off.
        bar->SetRange(0.f, 200.f);
        bar->SetValue(c.from);
        engine::Label* label = bar->object()->GetComponentInChildren<engine::Label>();
        engine::TaskHandle task = panel->LerpBar(bar, c.target, 0, c.limit);
        // Read before any frame has run, so the first text must be written inside the LerpBar
        // call.
        std::vector<std::string> seen{label->text};
        for (size_t i = 1; i < c.labels.size(); ++i) {
            stepFrames(1);
            seen.push_back(label->text);
        }
        EXPECT_EQ(seen, c.labels);
        EXPECT_FLOAT_EQ(bar->value(), c.end);
        stepFrames(1);
        // In the last case the bar stops at 5 and can never show 12, so the task must also end
        // when the bar itself is full; otherwise it would run forever.
        EXPECT_FALSE(world().tasks().IsRunning(task));
    }
}

TEST_F(ResultPanel, ButtonsRunTheActionsWiredToThem) {
    std::vector<int> ran;
    panel->SetButtonEvent(0, [&] { ran.push_back(0); });
    panel->SetButtonEvent(2, [&] { ran.push_back(2); });
    // There are three buttons, so index 7 must be reported and its action dropped.
    panel->SetButtonEvent(7, [&] { ran.push_back(7); });
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no button 7"));
    engine::UiDriver driver(world());
    stepFrames(1);
    // Button1 has no action, so pressing it must add nothing. Pressing from last to first shows
    // that the order of the results comes from the presses and not from the wiring.
    for (const char* path :
         {"TargetCanvas/Win/Button2", "TargetCanvas/Win/Button1", "TargetCanvas/Win/Button0"}) {
        driver.Press(path);
        // Lets one press finish before the next begins.
        stepFrames(3);
    }
    EXPECT_EQ(ran, (std::vector<int>{2, 0}));

    panel->SetCondition(1, true, "first clear");
    panel->SetCondition(3, true, "none");
    EXPECT_TRUE(panel->conditions[1].isGet);
    EXPECT_EQ(panel->conditions[1].description, "first clear");
    // Writing other conditions must leave this one unset.
    EXPECT_FALSE(panel->conditions[0].isGet);
}

}  // namespace
}  // namespace turnbattletest
