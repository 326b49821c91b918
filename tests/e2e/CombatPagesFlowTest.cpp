// The combat pages against the local game server, from the lobby: the chapter page's carousel, a
// chapter's level list, a level's ready page and its start, which registers the team, costs the
// level's fatigue and goes to the battle 1.8 s later; a failed start's popup lifts the cover
// whichever button closes it; an empty team cannot start a battle level; the code a battle leaves
// reopens the pages once.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "gameserver/ScriptedReply.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/WatchUIManager.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "story/CellCombatChapter.h"
#include "story/CombatManager.h"
#include "story/ScrollViewCombatChapter.h"
#include "story/StageItem.h"
#include "support/LogCapture.h"

namespace {

using Quorvale::Infoinspector;

// Holds the steps the tests below share. Enter brings a role into the lobby, Tap presses a button
// and lets the result settle, and ToReadyPage walks from the lobby over the chapter and level
// pages to the prologue's first level. Row and Requests read back what the client shows and what
// the server was asked.
class CombatPagesFlowTest : public qvtest::LobbyFlowFixture {
protected:
    CombatPagesFlowTest() { SeenNewsOn(engine::DateTime{2025, 2, 6}); }

    // With a code, what a battle of level `level` of the battle's chapter `chapter` leaves.
    void Enter(const std::string& device, const std::string& sql = {}, int handOverCode = 0,
               int chapter = 100, int level = 1, const std::string& language = "0") {
        // A failed ASSERT only leaves the function it stands in, so each helper call is wrapped to
        // end the caller as well.
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection(device, language));
        // The login scene would have loaded the chosen language's texts.
        if (language != "0") LanguageManager::Instance()->loadLanguage();
        ASSERT_NE(Quorvale::DataBaseManager::Instance, nullptr);
        // The code has to be in place before EnterLobby, since the lobby's entry is what reads it
        // and sets it back to 0.
        if (handOverCode != 0)
            Quorvale::DataBaseManager::Instance->SetTempInfoCombat(handOverCode, chapter, level);
        // The statement runs before the lobby is entered, so its changes are in the database when
        // the lobby's requests arrive.
        if (!sql.empty())
            server().withWorld(
                [&](qvtools::WorldDatabase& db) { ASSERT_TRUE(db.prepare(sql).run()) << sql; });
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        stepFrames(3);
    }
    // Presses the button at the path and waits until the client is idle again. The two frames let
    // the press take effect first, as Idle could still hold from before it. The last 0.3 s give
    // the pages time to settle before the caller looks at them.
    void Tap(const std::string& path) {
        auto r = driver->Press(path);
        ASSERT_TRUE(r.ok) << path << ": " << r.error;
        stepFrames(2);
        ASSERT_TRUE(stepUntil(Idle, 600));
        stepSeconds(0.3);
    }
    // Asks the hub anew on each call, because leaving the lobby destroys it and a kept pointer
    // would not follow to the next one. The hub must exist when this is called.
    CombatManager* combat() { return hub()->combatManager.get(); }
    // Row `index` of the level list, shown or hidden.
    StageItem* Row(int index) {
        // Rows are found by their name, which is their index, and not by their position among the
        // children: Row(1) is the child named "1". A missing list or row gives null, so callers
        // assert before they use the result.
        engine::Object* content =
            driver->Find("WatchCanvas/canvasGroupCombatLevel/scrollCombatLevel/Viewport/Content");
        if (content == nullptr) return nullptr;
        for (engine::Object* view : content->children())
            if (view->name() == std::to_string(index)) return view->GetComponent<StageItem>();
        return nullptr;
    }
    // Lists the recorded requests whose path begins with the prefix, in order, as method, path
    // and, when there is one, body. The closing slash matters: "/home/chapter" also matches
    // "/home/chapter/100", while "/home/chapter/" leaves out the request for the chapter list
    // itself.
    std::vector<std::string> Requests(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.path.rfind(prefix, 0) == 0)
                out.push_back(r.method + " " + r.path + (r.body.empty() ? "" : " " + r.body));
        return out;
    }
    // Must start in the lobby with the prologue selected and only its first level open, and checks
    // each page on the way. A test that changes table data or stars does so before this call.
    void ToReadyPage() {
        ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/btnCombatChapter"));
        EXPECT_EQ(combat()->canvasGroupCombatChapter->alpha(), 1.f);
        EXPECT_EQ(combat()->scrollCombatChapter->SelectedIndex(), 0);
        EXPECT_EQ(combat()->textChapterName->text, "Prologue");
        ASSERT_NO_FATAL_FAILURE(
            Tap("WatchCanvas/canvasGroupCombatChapter/scrollCombatChapter/Chapter0/btnChapter"));
        EXPECT_EQ(combat()->canvasGroupCombatLevel->alpha(), 1.f);
        ASSERT_NE(Row(1), nullptr);
        EXPECT_TRUE(Row(0)->levelBtn->interactable);
        EXPECT_FALSE(Row(1)->levelBtn->interactable) << "locked until the first is won";
        EXPECT_TRUE(Row(1)->status->object()->activeSelf());
        EXPECT_EQ(Row(0)->energy->text, "5");
        // Rows count from 0 but levels from 1: row 0 is the level requested as
        // /home/chapter/100/level/1.
        ASSERT_NO_FATAL_FAILURE(
            Tap("WatchCanvas/canvasGroupCombatLevel/scrollCombatLevel/Viewport/Content/0/levelBtn"));
        EXPECT_EQ(combat()->canvasGroupCombatReady->alpha(), 1.f);
        EXPECT_EQ(combat()->textLevelName->text, "Prologue 1");
        // Drops the requests of the walk itself, so that Requests afterwards shows only what the
        // test's own presses sent.
        server().clearRequests();
    }
};

TEST_F(CombatPagesFlowTest, FromTheLobbyALevelStartsAndTheBattleFollows) {
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-road", "UPDATE roles SET fatigue = 12"));
    // The prefix has no closing slash, so a single entry also proves that no chapter's levels were
    // fetched before its cell was pressed.
    EXPECT_EQ(Requests("/home/chapter"), std::vector<std::string>{"GET /home/chapter"}) << "once on entry";
    ASSERT_NO_FATAL_FAILURE(ToReadyPage());
    auto player = Infoinspector::GetCurrentPlayer();
    // Fixes the client's own value right before the press, so the check below has a known base.
    // The cost is added to fatigue: 12 + 5 = 17.
    player->Fatigue = 12;
    // Uses Press and not Tap, whose closing 0.3 s would add to the 1.6 s below: 1.9 s would
    // already be past the 1.8 s after which the battle is due.
    ASSERT_TRUE(driver->Press("WatchCanvas/canvasGroupCombatReady/btnStartCanbat").ok);
    // Idle alone could hold before the request has gone out, so the wait asks for the recorded
    // request as well.
    ASSERT_TRUE(stepUntil([&] { return !Requests("/home/chapter/").empty() && Idle(); }, 600));
    EXPECT_EQ(Requests("/home/chapter/"),
              std::vector<std::string>{R"(POST /home/chapter/100/level/1 {"Team":0})"});
    stepFrames(2);
    EXPECT_EQ(player->Fatigue, 17) << "the prologue's first level costs 5";
    EXPECT_EQ(hub()->textFatigue->text, "17<size=50>/" + std::to_string(player->TotalFatigue));
    EXPECT_EQ(combat()->textEnergy->text, "5");
    stepSeconds(1.6);
    EXPECT_NE(scene(), "04.SceneBattle") << "1.8 s pass first";
    ASSERT_TRUE(StepUntilScene("04.SceneBattle"));
    // Stays -1 when no run was registered. Chapter and level are folded into one number to compare
    // both at once: 100 * 10 + 1 = 1001.
    int64_t registered = -1;
    server().withWorld([&](qvtools::WorldDatabase& db) {
        auto q = db.prepare("SELECT chapter * 10 + level FROM battle_runs");
        if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) registered = q.integer(0);
    });
    EXPECT_EQ(registered, 1001) << "the prologue's first level, registered for the battle";
    // The team's first pet casts E0001: its effect bundle is in the battle's load, below its category.
    ASSERT_NE(AssetBundleManager::instance(), nullptr);
    const std::vector<std::string>& load = AssetBundleManager::instance()->requested();
    EXPECT_NE(std::find(load.begin(), load.end(), "effect/fx_e0001"), load.end())
        << ::testing::PrintToString(load);
}

TEST_F(CombatPagesFlowTest, AnEmptyTeamSendsNothingAndAFailedStartLeavesThePageUsable) {
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-empty"));
    ASSERT_NO_FATAL_FAILURE(ToReadyPage());
    auto teams = Infoinspector::GetPetTeamInfo();
    // The team is changed in place in the client's store, after the ready page is open, so it is
    // the press that must notice the empty slots. The copy is put back because the second half
    // needs a team that can start.
    auto kept = (*teams)[0];
    (*teams)[0] = {-1, -1, -1, -1};
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/canvasGroupCombatReady/btnStartCanbat"));
    EXPECT_TRUE(Requests("/home/chapter/").empty());
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
    // Index 1 of a popup's texts is its message; index 0 is its title.
    EXPECT_EQ(popups[0].texts[1], "At least one pet to play");
    EXPECT_EQ(combat()->canvasGroup_MasklRaycast->alpha(), 0.f) << "no cover";
    ASSERT_NO_FATAL_FAILURE(Tap("Popups/PopupError/Panel/Button0"));
    (*teams)[0] = kept;

    // A refusal with two ways on: either button lifts the cover.
    for (int button : {0, 1}) {
        // The last argument is the error's Level and decides the popup: "3,2" gives
        // PopupConnection with its two buttons, while "-1" and "0" in other tests give PopupError.
        // The second round starts on the page the first one left, so it also shows that the start
        // button still works after a refusal.
        server().setReply("POST", "/home/chapter/100/level/1",
                          qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", "3,2"));
        popups.clear();
        ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/canvasGroupCombatReady/btnStartCanbat"));
        ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"});
        EXPECT_EQ(combat()->canvasGroup_MasklRaycast->alpha(), 1.f);
        ASSERT_NO_FATAL_FAILURE(Tap("Popups/PopupConnection/Panel/Button" + std::to_string(button)));
        EXPECT_EQ(combat()->canvasGroup_MasklRaycast->alpha(), 0.f) << "button " << button;
    }
}

// A chapter cell whose level request fails shows the popup with the cell's texts and opens
// nothing; the next press, answered, opens the level page. A level that is not active keeps its
// row's place in the list, hidden.
TEST_F(CombatPagesFlowTest, AFailedLevelFetchShowsThePopupAndAHiddenLevelKeepsItsPlace) {
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-cell"));
    // Index 0 in both lists is the prologue and its first level. The flag is cleared before any
    // page opens, so the rows are laid out with that level already hidden.
    Quorvale::DataBaseManager::Instance->ListDataBaseCombatLevel[0]->combatLevelDatas[0].isActive = false;
    ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/btnCombatChapter"));
    const std::string cell = "WatchCanvas/canvasGroupCombatChapter/scrollCombatChapter/Chapter0/btnChapter";
    // Only the prologue's level request is made to fail; the chapter list was already answered
    // when the lobby was entered, so the cell is there to press.
    server().setReply("GET", "/home/chapter/100",
                      qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", "-1"));
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Tap(cell));
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
    EXPECT_EQ(combat()->canvasGroupCombatLevel->alpha(), 0.f);
    EXPECT_FALSE(combat()->isOpenToLevelDone);
    ASSERT_NO_FATAL_FAILURE(Tap("Popups/PopupError/Panel/Button0"));

    // With the scripted reply gone the server answers by itself, and the same cell has to work on
    // a second press.
    server().clearRoute("GET", "/home/chapter/100");
    ASSERT_NO_FATAL_FAILURE(Tap(cell));
    EXPECT_EQ(combat()->canvasGroupCombatLevel->alpha(), 1.f);
    EXPECT_FALSE(combat()->isOpenToLevelDone) << "the cells' fetch sets no completion flag";
    ASSERT_NE(Row(0), nullptr);
    ASSERT_NE(Row(1), nullptr);
    EXPECT_FALSE(Row(0)->object()->activeSelf());
    EXPECT_TRUE(Row(1)->object()->activeSelf());
    auto* list = combat()->scrollCombatLevel;
    // Positions run downwards as negative y. Row 1 is expected one row height and one spacing
    // below the top padding; had the hidden row given up its place, row 1 would sit at
    // -TopPadding.
    EXPECT_FLOAT_EQ(
        Row(1)->object()->GetComponent<engine::UiRect>()->anchoredPosition().y,
        -static_cast<float>(list->TopPadding + CombatManager::kLevelRowHeight + list->ItemSpacing))
        << "the second row stays below the hidden first";
}

// With a language chosen, the pages and their cells take its texts: the empty-team popup speaks it.
TEST_F(CombatPagesFlowTest, TheChosenLanguageGivesThePagesTheirTexts) {
    // The middle arguments repeat the defaults, no statement and no code, only to reach the
    // language.
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-lang", {}, 0, 100, 1, "1"));
    EXPECT_EQ(combat()->user_lang, "1");
    EXPECT_EQ(combat()->strbtnConfirm, "确认");
    EXPECT_EQ(combat()->strbtnCacnel, "取消");
    EXPECT_EQ(combat()->m_title, "提示");
    EXPECT_EQ(combat()->OnePetMessage, "至少需要一只宠物才能出战");
    // The walk still expects "Prologue" and "Prologue 1", so chapter and level names stay the same
    // under this language.
    ASSERT_NO_FATAL_FAILURE(ToReadyPage());
    // A cell keeps its own copy of the button texts for the popup it shows when its level request
    // fails, so it is checked apart from the manager.
    auto* cell =
        driver->Get<CellCombatChapter>("WatchCanvas/canvasGroupCombatChapter/scrollCombatChapter/Chapter0");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->strbtnCacnel, "取消");
    auto teams = Infoinspector::GetPetTeamInfo();
    (*teams)[0] = {-1, -1, -1, -1};
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/canvasGroupCombatReady/btnStartCanbat"));
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
    EXPECT_EQ(popups[0].texts[0], "提示");
    EXPECT_EQ(popups[0].texts[1], "至少需要一只宠物才能出战");
}

// The ready page shows the server's stars in both tabs, each achievement's reward icon (none for a
// missing record, logged) and condition; a team slot's skill button opens the member's skill frame.
TEST_F(CombatPagesFlowTest, TheReadyPageShowsStarsRewardsAndAMembersSkill) {
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-ready"));
    // Written after the lobby is entered but still in time, because the chapter's levels are
    // requested only when ToReadyPage presses the cell. Selecting from lobby_roles supplies the
    // role's id, and the closing 1, 0, 1 are the three stars that lit expects below.
    server().withWorld([](qvtools::WorldDatabase& db) {
        ASSERT_TRUE(
            db.prepare("INSERT INTO level_progress SELECT role_id, 100, 1, 1, 1, 0, 1 FROM lobby_roles")
                .run());
    });
    // A reference into the table itself, so taking away a reward below changes what the page
    // reads.
    auto& achievements =
        Quorvale::DataBaseManager::Instance->ListDataBaseCombatLevel[0]->combatLevelDatas[0].datasAchievement;
    ASSERT_EQ(achievements.size(), 3u);
    achievements[1].dataAchReward = nullptr;
    // Capturing starts before the walk, since the missing reward is logged while the ready page is
    // being filled.
    qvtest::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(ToReadyPage());
    CombatManager* c = combat();
    const bool lit[] = {true, false, true};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Each star is a pair of objects, unlit at 0 and lit at 1, of which exactly one is active.
        // Both tabs have their own set and must agree.
        for (const auto* pair : {&c->canvasGroupRewardStars[k], &c->canvasGroupAchStars[k]}) {
            EXPECT_EQ((*pair)[0]->activeSelf(), !lit[k]) << "unlit star";
            EXPECT_EQ((*pair)[1]->activeSelf(), lit[k]) << "lit star";
        }
        EXPECT_EQ(c->textAchs[k]->text, achievements[k].textAchCondition);
        // The test on k comes first, so the reward that was set to null is never dereferenced.
        EXPECT_EQ(c->imageRewards[k]->sprite, k == 1 ? "" : achievements[k].dataAchReward->icon);
    }
    // Rules out that the comparison above passed only because both icons were empty.
    EXPECT_FALSE(c->imageRewards[0]->sprite.empty());
    // The log counts from one: the achievement at index 1 is its second item, 第2項.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "0_第1關_第2項:成就獎勵設定異常")) << log.Dump();

    // The tabs show one group each.
    ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/canvasGroupCombatReady/Tabs/toggleAch"));
    EXPECT_TRUE(c->canvasGroupAchGroup->activeSelf());
    EXPECT_FALSE(c->canvasGroupRewardGroup->activeSelf());
    // Going to the achievement tab first and then back puts each group through both shown and
    // hidden.
    ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/canvasGroupCombatReady/Tabs/toggleReward"));
    EXPECT_TRUE(c->canvasGroupRewardGroup->activeSelf());
    EXPECT_FALSE(c->canvasGroupAchGroup->activeSelf());

    auto teams = Infoinspector::GetPetTeamInfo();
    // Slot0 on the page is member 0 of the selected team, so the expected icon and texts come from
    // that member's record in the client's store.
    auto pet = Infoinspector::GetPetsbyUUID((*teams)[static_cast<size_t>(Infoinspector::_SelectTeam)][0]);
    ASSERT_NE(pet, nullptr);
    ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/canvasGroupCombatReady/teamMembers/Slot0/skillButton"));
    EXPECT_EQ(c->canvasGroup_skillFrame->alpha(), 1.f);
    EXPECT_EQ(c->imageSkill->sprite, pet->Skill_Icon);
    EXPECT_EQ(c->textSkillName->text, pet->Skill_Name);
    EXPECT_EQ(c->textSkillInstruction->text, pet->Skill_Instruction);
    ASSERT_NO_FATAL_FAILURE(
        Tap("WatchCanvas/canvasGroupCombatReady/canvasGroup_skillFrame/btnBackSkillPage"));
    EXPECT_EQ(c->canvasGroup_skillFrame->alpha(), 0.f);
}

// Each page's back button is within the player's reach and closes its page; the level page's also
// forgets the chapter's levels.
TEST_F(CombatPagesFlowTest, TheBackButtonsCloseTheirPages) {
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-back"));
    ASSERT_NO_FATAL_FAILURE(ToReadyPage());
    struct Case {
        const char* button;
        engine::CanvasGroup* page;
    };
    // The order goes from the top page down. Opening a page leaves the ones beneath it open, so
    // each still has alpha 1 when its turn comes, and closing one must not close the next.
    for (const Case& c :
         {Case{"canvasGroupCombatReady/btnBackCombatReady", combat()->canvasGroupCombatReady},
          Case{"canvasGroupCombatLevel/btnBackCombatLevel", combat()->canvasGroupCombatLevel},
          Case{"canvasGroupCombatChapter/btnBackCombatChapter", combat()->canvasGroupCombatChapter}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(c.page->alpha(), 1.f);
        ASSERT_NO_FATAL_FAILURE(Tap(std::string("WatchCanvas/") + c.button));
        EXPECT_EQ(c.page->alpha(), 0.f);
    }
    EXPECT_EQ(combat()->nowCombatLevel, nullptr);
}

// A chapter list as the server sends it, in this order, and whether the client is expected to take
// it over.
struct ChapterReply {
    std::vector<std::pair<int, bool>> list;  // chapter, unlocked
    bool applied;
};

class CombatChapterReplyTest : public CombatPagesFlowTest,
                               public ::testing::WithParamInterface<ChapterReply> {};

// The chapter reply is matched by number, whatever its order; one shorter than the table is only
// logged: no cell, no popup, and the hand-over waits.
TEST_P(CombatChapterReplyTest, TheChapterReplyIsReadByNumberAndAShortOneOnlyLogs) {
    const ChapterReply& c = GetParam();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Each pair becomes an object such as {"Chapter":3,"Interactive":false}.
    for (auto [chapter, open] : c.list) list.push_back({{"Chapter", chapter}, {"Interactive", open}});
    // The reply, the log capture and the emptied popup list all come before Enter, because the
    // chapter list is fetched during lobby entry.
    server().setReply("GET", "/home/chapter", qvtools::ScriptedReply::Json(200, {{"List", list}}));
    qvtest::LogCapture log;
    popups.clear();
    // Code 2 asks for the ready page of the prologue's first level, which makes it visible whether
    // the hand-over ran or is still waiting.
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-reply", {}, 2));
    stepSeconds(1);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(combat()->isChapterIicense, c.applied);
    // The error must appear for the short list and must be absent for the full one, so both cases
    // are checked by one comparison.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "章之頁:後端章資料與前端不符"), !c.applied) << log.Dump();
    auto* carousel = combat()->scrollCombatChapter;
    if (c.applied) {
        ASSERT_EQ(carousel->items().size(), 4u);
        std::vector<bool> open;
        for (const auto& item : carousel->items()) open.push_back(item.combatChapterData->isInteractable);
        // The cells stand in table order 100, 1, 2, 3. The reply comes as 3, 2, 1, 100 with false,
        // true, false, true; read by position it would give just that row, matched by number it
        // gives true, false, true, false.
        EXPECT_EQ(open, (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(combat()->canvasGroupCombatReady->alpha(), 1.f) << "the hand-over follows";
    } else {
        EXPECT_TRUE(carousel->items().empty());
        EXPECT_EQ(combat()->canvasGroupCombatChapter->alpha(), 0.f) << "the hand-over waits";
        EXPECT_EQ(Quorvale::DataBaseManager::Instance->CombatStateCode, 2);
    }
}

// The first list has all four chapters in another order than the table; the second leaves out
// chapter 3, three entries against four.
INSTANTIATE_TEST_SUITE_P(Replies, CombatChapterReplyTest,
                         ::testing::Values(ChapterReply{{{3, false}, {2, true}, {1, false}, {100, true}},
                                                        true},
                                           ChapterReply{{{100, true}, {1, true}, {2, true}}, false}));

// The Level sent in the error record and the name of the popup it must lead to.
struct ChapterFailure {
    const char* level;  // the error's own Level
    const char* popup;
};

class CombatChapterFailureTest : public CombatPagesFlowTest,
                                 public ::testing::WithParamInterface<ChapterFailure> {};

// A failed chapter fetch shows the popup whose kind the error's own Level gives, its way on back to
// login; the pages stay empty and the hand-over waits.
TEST_P(CombatChapterFailureTest, AFailedChapterFetchShowsItsPopupAndTheHandOverWaits) {
    const ChapterFailure& c = GetParam();
    // Set before Enter, as the failing request is the one the lobby sends on entry.
    server().setReply("GET", "/home/chapter",
                      qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", c.level));
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-fail", {}, 2));
    stepSeconds(1);
    // Comparing the whole list also shows that the failure raises one popup and no second one.
    EXPECT_EQ(PopupNames(), std::vector<std::string>{c.popup});
    EXPECT_FALSE(combat()->isChapterIicense);
    EXPECT_TRUE(combat()->scrollCombatChapter->items().empty());
    EXPECT_EQ(combat()->canvasGroupCombatChapter->alpha(), 0.f);
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->CombatStateCode, 2) << "not read";
    // Its first button leads back to login, whatever the error's own Level said.
    ASSERT_TRUE(driver->Press(std::string("Popups/") + c.popup + "/Panel/Button0").ok);
    // hub() turning null is the sign that the lobby is gone.
    EXPECT_TRUE(stepUntil([&] { return hub() == nullptr; }, 300)) << "the lobby is left";
}

INSTANTIATE_TEST_SUITE_P(Failures, CombatChapterFailureTest,
                         ::testing::Values(ChapterFailure{"0", "PopupError"},
                                           ChapterFailure{"3,2", "PopupConnection"}));

// What a battle leaves behind and which pages must then be open. Here the prologue is chapter 100
// and carousel cell 0, while chapter 0 is cell 1.
struct HandOver {
    int code;
    int chapter, level;  // as the battle numbers them
    bool level_page, ready;
    int cell;                // the carousel's selection
    const char* readyLevel;  // the ready page's level
};

class CombatHandOverTest : public CombatPagesFlowTest, public ::testing::WithParamInterface<HandOver> {};

// 1 the next level's ready page, 2 the same level's, 3 the level page, 0 nothing; and the next
// lobby entry opens nothing.
TEST_P(CombatHandOverTest, TheCodeABattleLeavesReopensThePagesOnce) {
    const HandOver& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter("e2e-combat-code", {}, c.code, c.chapter, c.level));
    stepSeconds(1);
    // One flag serves both pages, because the hand-over opens the level page together with the
    // chapter page beneath it.
    EXPECT_EQ(combat()->canvasGroupCombatChapter->alpha(), c.level_page ? 1.f : 0.f);
    EXPECT_EQ(combat()->canvasGroupCombatLevel->alpha(), c.level_page ? 1.f : 0.f);
    EXPECT_EQ(combat()->canvasGroupCombatReady->alpha(), c.ready ? 1.f : 0.f);
    EXPECT_EQ(combat()->scrollCombatChapter->SelectedIndex(), c.cell);
    // Codes 3 and 0 open no ready page, so their readyLevel is empty and is not compared.
    if (c.ready) {
        EXPECT_EQ(combat()->textLevelName->text, c.readyLevel);
    }
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->CombatStateCode, 0) << "read once";

    GameLoop::Instance()->ScenceTransform("MainLobby");
    // The old lobby has to be gone first; otherwise the wait for a lobby could be met by the one
    // being left.
    ASSERT_TRUE(stepUntil([&] { return hub() == nullptr; }, 300)) << "the lobby is left";
    ASSERT_NO_FATAL_FAILURE(AwaitLobby());
    ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
    stepSeconds(1);
    // The second entry builds a new hub and manager, so both are checked again before their pages
    // are read.
    ASSERT_NE(hub(), nullptr);
    ASSERT_NE(combat(), nullptr);
    EXPECT_EQ(combat()->canvasGroupCombatChapter->alpha(), 0.f) << "a second entry opens nothing";
    EXPECT_EQ(combat()->canvasGroupCombatLevel->alpha(), 0.f);
    EXPECT_EQ(combat()->canvasGroupCombatReady->alpha(), 0.f);
}

// In the first row the battle was level 2 of chapter 0, so code 1 goes on to level 3 in cell 1,
// "The Green Valley 3". Code 2 stays on the level just played, "Prologue 1", and code 3 stops at
// the level page.
INSTANTIATE_TEST_SUITE_P(Codes, CombatHandOverTest,
                         ::testing::Values(HandOver{1, 0, 2, true, true, 1, "The Green Valley 3"},
                                           HandOver{2, 100, 1, true, true, 0, "Prologue 1"},
                                           HandOver{3, 100, 1, true, false, 0, ""},
                                           HandOver{0, 100, 1, false, false, 0, ""}));

}  // namespace
