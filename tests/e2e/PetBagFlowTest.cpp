// The pet panel from the lobby against the local game server's own answers: team slots filled,
// emptied and swapped on the server and on the screen, a refused change, the chosen team kept in
// "TeamSelect" across lobby entries, the level-up chain, and the ready page's team toggles during
// change mode. A new role holds pets 1 and 2 in slots 0 and 1 of team 0, 500 coins, and 10 of the
// 10 fragments pet 1 needs to rise from level 1 (content/servers).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonFile.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseNewPets.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "gameserver/WorldDatabase.h"
#include "inventory/Cell_TeamMember.h"
#include "inventory/PetBackageManager.h"
#include "lobby/WatchUIManager.h"
#include "shell/loop/GameLoop.h"
#include "story/CombatManager.h"

namespace {

using Quorvale::Infoinspector;
using Team = std::vector<int32_t>;

// Both prefixes end in a slash, so a child's name is appended directly. The level-up page lies
// inside the panel, hence the longer second path.
constexpr const char* kPanel = "WatchCanvas/CanvasPet_CG/";
constexpr const char* kPage = "WatchCanvas/CanvasPet_CG/LevelUpFrame_CG/";

// A team exists in three places: the server's database, the client's store and the four slots on
// screen. ServerTeam, StoreTeam and Shown read one each in the same form, four pet UUIDs with -1
// for an empty slot, so a test can compare all three with one expected Team.
class PetBagFlowTest : public qvtest::LobbyFlowFixture {
protected:
    PetBagFlowTest() { SeenNewsOn(engine::DateTime{2025, 2, 6}); }

    // Asks the hub on each call instead of keeping a pointer, because a test may leave the lobby
    // and enter it again. The hub owns the panel.
    PetBackageManager* panel() { return hub()->_petBackageManager.get(); }

    // A new role in the lobby with its pet panel open; `setUp` edits the world before the lobby reads it.
    void OpenPanel(const std::string& device, const std::string& setUp = {}) {
        // The order matters: the role must exist before `setUp` can change its rows, and the rows
        // must be changed before the lobby loads them.
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection(device));
        if (!setUp.empty()) Sql(setUp);
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_NO_FATAL_FAILURE(Tap("WatchCanvas/PetTeamBtn"));
        stepSeconds(0.3);
        // Entering the lobby makes requests of its own. Dropping them here lets a test compare the
        // complete request list with what its own taps caused.
        server().clearRequests();
        popups.clear();
    }
    // Runs the statements one by one, cut at each semicolon, so no statement may hold a semicolon
    // inside a quoted value. "A;B" runs A, then B; a trailing semicolon adds nothing. It changes
    // the server's world alone: the client keeps what it last read.
    void Sql(const std::string& statements) {
        server().withWorld([&](qvtools::WorldDatabase& db) {
            size_t from = 0;
            while (from < statements.size()) {
                size_t end = statements.find(';', from);
                std::string one =
                    statements.substr(from, end == std::string::npos ? std::string::npos : end - from);
                if (!one.empty()) {
                    // A fatal assertion returns from the lambda it stands in, so a failing
                    // statement stops the ones after it and marks the test as failed, with the
                    // statement's text in the message.
                    ASSERT_TRUE(db.prepare(one).run()) << one;
                }
                if (end == std::string::npos) break;
                from = end + 1;
            }
        });
    }
    // Presses and steps until every request it led to is answered and handled.
    void Tap(const std::string& path) {
        auto r = driver->Press(path);
        ASSERT_TRUE(r.ok) << path << ": " << r.error;
        // Asked straight after the press, Idle could hold before a request has gone out; two
        // frames give the press time to take effect.
        stepFrames(2);
        ASSERT_TRUE(stepUntil(Idle, 600));
        // The second round catches requests started by a reply, as in the level-up chain, where a
        // PUT is followed by two GETs.
        stepFrames(2);
        ASSERT_TRUE(stepUntil(Idle, 600));
    }
    // Slot(2) gives "WatchCanvas/CanvasPet_CG/TeamMembers/Slot2/iconTrigger".
    static std::string Slot(int i) {
        return std::string(kPanel) + "TeamMembers/Slot" + std::to_string(i) + "/iconTrigger";
    }
    // The list cell that shows the pet of that UUID.
    std::string ListCell(int uuid, const std::string& part = "RareType") {
        // The path comes from the pet's position in the store's list, four cells to a row: index 5
        // is row 1, Cell1. This holds as long as the list is drawn in the store's order, so look
        // the path up just before the tap.
        auto pets = Infoinspector::GetNewPetBackPack();
        for (size_t i = 0; i < pets->size(); ++i) {
            if ((*pets)[i]->UUID != uuid) continue;
            return std::string(kPanel) + "Inf_PetScroll/Viewport/Content/" + std::to_string(i / 4) + "/Cell" +
                   std::to_string(i % 4) + "/" + part;
        }
        // ADD_FAILURE is used because fatal assertions need a function that returns void. The test
        // is marked as failed and the caller goes on with an empty path.
        ADD_FAILURE() << "no pet " << uuid;
        return {};
    }
    Team ServerTeam(int team) {
        // A place that has no row stays -2, which differs from the -1 of an empty slot, so a lost
        // row shows up in the comparison.
        Team places(4, -2);
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare("SELECT place, pet_uuid FROM lobby_teams WHERE team = ?");
            q.bind(1, team);
            while (q.step() == qvtools::WorldDatabase::Statement::Step::Row)
                places[static_cast<size_t>(q.integer(0))] = static_cast<int32_t>(q.integer(1));
        });
        return places;
    }
    // Returns a copy, so a result taken before a change does not follow the store afterwards.
    Team StoreTeam(int team) { return (*Infoinspector::GetPetTeamInfo())[static_cast<size_t>(team)]; }
    // What the panel's four slots show (-1 for none).
    Team Shown() {
        Team shown;
        // Read from the pet each cell holds, not from the store, so a panel that was not redrawn
        // after a change gives a different team.
        for (Cell_TeamMember* cell : panel()->teamMembers)
            shown.push_back(cell->newPetData ? cell->newPetData->UUID : -1);
        return shown;
    }
    // First column of the first row, or -1 if there is none. Queries on roles without a WHERE
    // therefore count on the test's role being the one found.
    int64_t Value(const std::string& sql) {
        int64_t v = -1;
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare(sql);
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) v = q.integer(0);
        });
        return v;
    }
    // Everything since the last clearRequests, as "PUT /home/team/0/0/2". Comparing with an empty
    // list proves that nothing was sent.
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) out.push_back(r.method + " " + r.path);
        return out;
    }
    // The first line of the file. A missing file gives an empty string, which fails the comparison
    // instead of stopping the test.
    std::string TeamSelectFile() {
        std::ifstream in(QZV_Script::QZVJsonFile::FolderPath("Scripts/00.Core/JsonData") + "TeamSelect.json");
        std::string line;
        std::getline(in, line);
        return line;
    }
};

TEST_F(PetBagFlowTest, SlotChangesReachTheServerAndTheScreen) {
    // The PUT path reads team, slot, pet: "/home/team/1/2/1" puts pet 1 into slot 2 of team 1.
    // Emptying and swapping use the same form. Pet 1 sent to slot 0, where it already is, empties
    // that slot; pet 2 sent there from slot 1 moves pet 1 to slot 1, giving {2, 1, -1, -1}.
    struct Case {
        const char* name;
        int team;
        std::vector<std::string> taps;  // "slot N" or "pet UUID"
        const char* put;
        Team after;
    } cases[] = {
        {"a list pet into an empty slot", 1, {"slot 2", "pet 1"}, "/home/team/1/2/1", {-1, -1, 1, -1}},
        {"a slot emptied with its own pet", 0, {"slot 0", "pet 1"}, "/home/team/0/0/1", {-1, 2, -1, -1}},
        {"two slots swapped", 0, {"slot 0", "slot 1"}, "/home/team/0/0/2", {2, 1, -1, -1}},
        {"a member tapped in the list swaps too", 0, {"slot 0", "pet 2"}, "/home/team/0/0/2", {2, 1, -1, -1}},
    };
    // One panel serves all the cases, so each must first undo the team changes of the one before.
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-slots"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the new role's teams, on the server and in the store as its reply would put them.
        Sql("UPDATE lobby_teams SET pet_uuid = CASE WHEN team = 0 AND place = 0 THEN 1"
            " WHEN team = 0 AND place = 1 THEN 2 ELSE -1 END");
        *Infoinspector::GetPetTeamInfo() = {{1, 2, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
        ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPanel) + "Teams/Team" + std::to_string(c.team) + "_Toggle"));
        // The store was overwritten behind the panel's back, and in the last two cases team 0 is
        // already the chosen one, so the toggle brings no change of team. The direct call makes
        // the slots take up the restored team.
        panel()->SetMember(c.team, false);
        // Comes after the toggle, so that the expected list holds just what the two taps send.
        server().clearRequests();
        for (size_t i = 0; i < c.taps.size(); ++i) {
            const std::string& tap = c.taps[i];
            // The number after the space: "slot 2" gives 2, "pet 1" gives 1. The rfind at position
            // 0 below is a test for the prefix.
            int arg = std::stoi(tap.substr(tap.find(' ') + 1));
            ASSERT_NO_FATAL_FAILURE(Tap(tap.rfind("slot", 0) == 0 ? Slot(arg) : ListCell(arg)));
            if (i == 0) {
                EXPECT_TRUE(panel()->changeMode()) << "the first tap chose a slot";
            }
        }
        // The whole list is compared: the first tap must send nothing and the second exactly one
        // PUT.
        EXPECT_EQ(Requests(), std::vector<std::string>{std::string("PUT ") + c.put});
        // Server, store and screen must agree, so a change that reaches just one or two of them
        // fails here.
        EXPECT_EQ(ServerTeam(c.team), c.after);
        EXPECT_EQ(StoreTeam(c.team), c.after);
        EXPECT_EQ(Shown(), c.after);
        EXPECT_FALSE(panel()->changeMode());
        // -1 means that no slot is chosen. Together with the saving marks being off, this shows
        // the panel is ready for the next edit.
        EXPECT_EQ(panel()->selectMember, -1);
        for (Cell_TeamMember* cell : panel()->teamMembers) EXPECT_FALSE(cell->saving->activeSelf());
        EXPECT_EQ(PopupNames(), std::vector<std::string>{});
    }
}

TEST_F(PetBagFlowTest, TwoEmptySlotsInARowMoveTheSelectionWithoutARequest) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-empty"));
    // Slots 2 and 3 are both empty in team 0 of a new role, so a swap would change nothing and the
    // panel just moves its choice.
    ASSERT_NO_FATAL_FAILURE(Tap(Slot(2)));
    ASSERT_NO_FATAL_FAILURE(Tap(Slot(3)));
    EXPECT_EQ(Requests(), std::vector<std::string>{});
    EXPECT_TRUE(panel()->changeMode());
    EXPECT_EQ(panel()->selectMember, 3);
    // The highlight must leave the old slot as well as reach the new one, or two slots would look
    // chosen.
    EXPECT_FALSE(panel()->teamMembers[2]->highLight->activeSelf());
    EXPECT_TRUE(panel()->teamMembers[3]->highLight->activeSelf());
    // The chosen slot tapped again ends change mode.
    ASSERT_NO_FATAL_FAILURE(Tap(Slot(3)));
    EXPECT_FALSE(panel()->changeMode());
    EXPECT_FALSE(panel()->teamMembers[3]->highLight->activeSelf());
    EXPECT_EQ(Requests(), std::vector<std::string>{});
}

TEST_F(PetBagFlowTest, ARefusedChangeLeavesTheTeamShowsThePopupAndEndsChangeMode) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-refused"));
    // The server no longer holds pet 2, which the client still lists.
    Sql("DELETE FROM lobby_pets WHERE uuid = 2");
    // With slot 2 chosen, the tap on slot 1 asks for its pet 2 to move into slot 2. Accepted, that
    // would give {1, -1, 2, -1}; the server refuses because pet 2 has no row any more.
    ASSERT_NO_FATAL_FAILURE(Tap(Slot(2)));
    ASSERT_NO_FATAL_FAILURE(Tap(Slot(1)));
    EXPECT_EQ(Requests(), std::vector<std::string>{"PUT /home/team/0/2/2"});
    // The deletion touched lobby_pets alone, so the team row still names pet 2 and the expected
    // team is the one from before the request.
    EXPECT_EQ(ServerTeam(0), (Team{1, 2, -1, -1}));
    EXPECT_EQ(StoreTeam(0), (Team{1, 2, -1, -1}));
    EXPECT_EQ(Shown(), (Team{1, 2, -1, -1}));
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
    EXPECT_FALSE(panel()->changeMode());
    EXPECT_EQ(panel()->selectMember, -1);
    // Slots 1 and 2 are the two ends of the refused move; a saving mark left on either would show
    // a change still under way.
    EXPECT_FALSE(panel()->teamMembers[1]->saving->activeSelf());
    EXPECT_FALSE(panel()->teamMembers[2]->saving->activeSelf());
}

TEST_F(PetBagFlowTest, TheChosenTeamIsKeptInTeamSelectAcrossLobbyEntries) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-select"));
    EXPECT_EQ(TeamSelectFile(), R"({"TeamSelectSort":0})") << "written on the first entry";
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPanel) + "Teams/Team2_Toggle"));
    EXPECT_EQ(TeamSelectFile(), R"({"TeamSelectSort":2})");
    EXPECT_FALSE(panel()->_team0_Toggle->isOn()) << "one team toggle on at a time";

    GameLoop::Instance()->ScenceTransform("SelectPlayer");
    ASSERT_TRUE(StepUntilScene("02.SceneSelectPlayer"));
    // The static value outlives the scene change. Left at 2, it would satisfy the check below even
    // if the kept choice were not read back.
    Infoinspector::_SelectTeam = 0;  // as a fresh start would have it
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
    stepFrames(2);
    EXPECT_EQ(Infoinspector::_SelectTeam, 2);
    // panel() now gives the panel of the second entry, whose toggle must match the restored
    // number.
    EXPECT_TRUE(panel()->_team2_Toggle->isOn());
}

TEST_F(PetBagFlowTest, TheReadyPagesToggleDuringChangeModeEndsItAndTheNextEditChangesThatTeam) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-ready"));
    ASSERT_NO_FATAL_FAILURE(Tap(Slot(2)));
    ASSERT_TRUE(panel()->changeMode());
    // Set directly while the pet panel is still open with slot 2 chosen. That choice belongs to
    // team 0, so keeping it would aim the next tap at a slot of another team.
    hub()->combatManager->toggle_Team1->SetIsOn(true);
    stepFrames(2);
    EXPECT_FALSE(panel()->changeMode());
    EXPECT_EQ(panel()->selectMember, -1);
    EXPECT_FALSE(panel()->teamMembers[2]->highLight->activeSelf());
    EXPECT_EQ(Infoinspector::_SelectTeam, 1);
    EXPECT_TRUE(panel()->_team1_Toggle->isOn());
    EXPECT_EQ(Shown(), (Team{-1, -1, -1, -1})) << "the panel shows team 1";
    EXPECT_EQ(TeamSelectFile(), R"({"TeamSelectSort":1})");

    ASSERT_NO_FATAL_FAILURE(Tap(Slot(0)));
    ASSERT_NO_FATAL_FAILURE(Tap(ListCell(2)));
    // Team 1 in the path shows that the edit follows the new choice. The list reaches back to the
    // opening of the panel, so it also shows that neither the first slot tap nor the toggle sent a
    // request.
    EXPECT_EQ(Requests(), std::vector<std::string>{"PUT /home/team/1/0/2"});
    EXPECT_EQ(ServerTeam(1), (Team{2, -1, -1, -1}));
    // Pet 2 now stands in team 0 and in team 1: putting a pet into one team does not take it out
    // of another.
    EXPECT_EQ(ServerTeam(0), (Team{1, 2, -1, -1})) << "team 0 untouched";
    EXPECT_EQ(Shown(), (Team{2, -1, -1, -1}));
}

TEST_F(PetBagFlowTest, AHeldListCellOpensTheInfoPageWhichCountsNoFragmentsOfNoneAsFull) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-info"));
    // 3 of 10 is 30% and too few to level up. 0 of 0 has no quotient, so it needs a rule of its
    // own: it counts as 100% and allows the level-up, like 10 of 10.
    struct Case {
        int now, require;
        const char* percent;
        bool levelUp;
    } cases[] = {{3, 10, "30% (3/10)", false}, {0, 0, "100% (0/0)", true}, {10, 10, "100% (10/10)", true}};
    for (const Case& c : cases) {
        // This is the store's own entry, not a copy, so the numbers written here are the ones the
        // info page shows. The server is not told.
        auto pet = Infoinspector::GetPetsbyUUID(2);
        pet->Now_Fragment = c.now;
        pet->Require_Fragment = c.require;
        // A hold opens the info page, where a tap on the same cell picks the pet for a slot.
        auto r = driver->Hold(ListCell(2), 0.6f);
        ASSERT_TRUE(r.ok) << r.error;
        stepSeconds(1.0);
        EXPECT_EQ(panel()->infoData, pet);
        EXPECT_EQ(panel()->_PercentCountText->text, c.percent);
        EXPECT_EQ(panel()->_levelUpBtn->interactable, c.levelUp) << c.percent;
        EXPECT_EQ(panel()->_levelUp->activeSelf(), c.levelUp) << c.percent;
        EXPECT_EQ(panel()->_petInfoFrame->alpha(), 1.f);
        // The page must be closed again, as the next case holds a cell of the list behind it.
        ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPanel) + "PetInfoFrame/ExitPetInfoBtn"));
        stepSeconds(0.5);
    }
    EXPECT_EQ(Requests(), std::vector<std::string>{});
}

TEST_F(PetBagFlowTest, TheReadyPageFollowsThePanelAndItsCellsOpenThePanelsPages) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-pets-follow"));
    CombatManager* combat = hub()->combatManager.get();
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPanel) + "Teams/Team1_Toggle"));
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPanel) + "ExitPetBackageBtn"));
    stepSeconds(0.4);
    EXPECT_EQ(hub()->CanvasPet_CG->alpha(), 0.f);
    EXPECT_TRUE(combat->toggle_Team1->isOn()) << "closing the panel shows its team on the ready page";
    EXPECT_FALSE(combat->toggle_Team0->isOn());

    // Team 0 from the ready page: the panel follows; its first cell's level-up button opens the
    // panel over the ready page on the level-up page of that member.
    combat->toggle_Team0->SetIsOn(true);
    // Checked with no frame stepped in between, so the panel has to follow within the SetIsOn call
    // itself.
    EXPECT_TRUE(panel()->_team0_Toggle->isOn());
    ASSERT_NE(combat->teamMembers[0]->newPetData, nullptr);
    EXPECT_EQ(combat->teamMembers[0]->newPetData->UUID, 1);
    // Invoking onClick runs the button's handler without a press through the driver.
    combat->teamMembers[0]->levelUpButton->onClick.Invoke();
    stepSeconds(0.5);
    EXPECT_EQ(hub()->CanvasPet_CG->alpha(), 1.f);
    EXPECT_EQ(panel()->_LevelUpFrame_CG->alpha(), 1.f);
    EXPECT_EQ(panel()->_LVBeforeText->text, "1");
    // A new role can pay for the first step: pet 1 has its 10 fragments and 500 coins cover the
    // price of 100.
    EXPECT_TRUE(panel()->_UpgrateBtn->interactable);
    // A slot's skill button opens the skill frame of its member.
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPage) + "CancelBtn"));
    stepSeconds(0.3);
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPanel) + "TeamMembers/Slot1/skillButton"));
    stepSeconds(0.4);
    EXPECT_EQ(panel()->_skillFrame_CG->alpha(), 1.f);
    // Slot 1 of team 0 holds pet 2, so the name must be that pet's and not that of pet 1, whose
    // level-up page was open before.
    EXPECT_EQ(panel()->_skillNameText->text, Infoinspector::GetPetsbyUUID(2)->Skill_Name);
    EXPECT_EQ(Requests(), std::vector<std::string>{});
}

// ---- level-up ----

class PetLevelUpFlowTest : public PetBagFlowTest {
protected:
    engine::Button* Confirm() { return panel()->_UpgrateBtn; }
    std::string After(engine::Label* label) { return label->text; }
};

TEST_F(PetLevelUpFlowTest, FromNineteenToTwentyTheServerTakesBothAndThePageShowsTheTop) {
    // Exactly the price of this step: 190 fragments and 1900 coins at level 19, against 10 and 100
    // at level 1. Both must end at 0, so a wrong amount taken by the server shows.
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-level-top",
                                      "UPDATE lobby_pets SET level = 19, fragment = 190 WHERE uuid = 1;"
                                      "UPDATE roles SET coin = 1900"));
    ASSERT_NO_FATAL_FAILURE(Tap(ListCell(1, "LevelUpBtn")));
    stepSeconds(0.4);
    EXPECT_EQ(panel()->_LVBeforeText->text, "19");
    EXPECT_EQ(panel()->_LVAfterText->text, "20");
    EXPECT_EQ(panel()->_CountAfterText->text, "-190");
    EXPECT_EQ(panel()->_SCoinAfterText->text, "-1900");
    ASSERT_TRUE(Confirm()->interactable);

    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPage) + "UpgrateBtn"));
    stepSeconds(0.4);
    // The order is part of the check: the PUT changes the server, then the pet list and the player
    // are fetched anew so that page and player bar show the server's numbers.
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"PUT /home/level/1", "GET /home/pet", "GET /home/player"}));
    EXPECT_EQ(Value("SELECT level FROM lobby_pets WHERE uuid = 1"), 20);
    EXPECT_EQ(Value("SELECT fragment FROM lobby_pets WHERE uuid = 1"), 0);
    EXPECT_EQ(Value("SELECT coin FROM roles"), 0);
    EXPECT_EQ(panel()->_LVBeforeText->text, "20");
    // At level 20 there is no next step to preview, so each "after" label is blank, the arrows are
    // hidden and the confirm is off.
    for (engine::Label* after : {panel()->_LVAfterText, panel()->_HPAfterText, panel()->_ATKAfterText,
                                 panel()->_SPDAfterText, panel()->_CountAfterText, panel()->_SCoinAfterText})
        EXPECT_EQ(after->text, "");
    for (engine::CanvasGroup* arrow : panel()->_LevelPointer_CG) EXPECT_EQ(arrow->alpha(), 0.f);
    EXPECT_FALSE(Confirm()->interactable);
    EXPECT_EQ(hub()->textStoneCoumt->text, "0") << "the player bar follows the server";
    EXPECT_EQ(Infoinspector::GetPetsbyUUID(1)->Level, 20);
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
}

TEST_F(PetLevelUpFlowTest, OneCoinShortDisablesTheConfirm) {
    // The first step costs 100 coins, and the pet's 10 of 10 fragments are enough, so the missing
    // coin alone must disable the button.
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-level-short", "UPDATE roles SET coin = 99"));
    ASSERT_NO_FATAL_FAILURE(Tap(ListCell(1, "LevelUpBtn")));
    EXPECT_EQ(panel()->_SCoinBeforeText->text, "99");
    EXPECT_FALSE(Confirm()->interactable);
    EXPECT_EQ(Requests(), std::vector<std::string>{});
}

TEST_F(PetLevelUpFlowTest, ADoubleConfirmSendsOnePut) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-level-twice"));
    ASSERT_NO_FATAL_FAILURE(Tap(ListCell(1, "LevelUpBtn")));
    stepSeconds(0.4);
    ASSERT_TRUE(Confirm()->interactable);
    // No frame runs between the two lines, so the handler must switch the button off at once,
    // before any reply, for the second press to be ignored.
    Confirm()->onClick.Invoke();
    Confirm()->Press();  // as a player's second press: the button is no longer interactable
    // The same two rounds of waiting as in Tap, which is bypassed here because both presses must
    // come before any step.
    stepFrames(2);
    ASSERT_TRUE(stepUntil(Idle, 600));
    stepFrames(2);
    ASSERT_TRUE(stepUntil(Idle, 600));
    int puts = 0;
    // Each comparison adds 0 or 1, so the GETs that follow the PUT are not counted.
    for (const auto& r : Requests()) puts += r.rfind("PUT", 0) == 0;
    EXPECT_EQ(puts, 1);
    EXPECT_EQ(Value("SELECT level FROM lobby_pets WHERE uuid = 1"), 2);
}

TEST_F(PetLevelUpFlowTest, AFetchThatCannotBeReadOrLosesThePetEndsTheChainVisibly) {
    // A 200 reply that is not JSON: the failure popup, and the chain goes no further.
    ASSERT_NO_FATAL_FAILURE(OpenPanel("e2e-level-garbled",
                                      "UPDATE lobby_pets SET fragment = 100 WHERE uuid = 1;"
                                      "UPDATE roles SET coin = 1000"));
    // The expected lists show where the chain stops: an unreadable pet list means the player is
    // not fetched, while an unreadable player is met one request later.
    struct Garbled {
        const char* path;
        std::vector<std::string> requests;
    } garbled[] = {
        {"/home/pet", {"PUT /home/level/1", "GET /home/pet"}},
        {"/home/player", {"PUT /home/level/1", "GET /home/pet", "GET /home/player"}},
    };
    for (const Garbled& g : garbled) {
        SCOPED_TRACE(g.path);
        server().clearRequests();
        popups.clear();
        ASSERT_NO_FATAL_FAILURE(Tap(ListCell(1, "LevelUpBtn")));
        stepSeconds(0.4);
        // Replaces the answer to this one GET. The PUT still reaches the real handler, so the pet
        // rises on the server in each pass, which is why the set-up gives more fragments and coins
        // than one step needs.
        server().setReply("GET", g.path, qvtools::ScriptedReply{200, "not json", {}});
        ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPage) + "UpgrateBtn"));
        EXPECT_EQ(Requests(), g.requests);
        EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupError"});
        // Without this the garbled pet list would also end the second pass, which has to get as
        // far as "/home/player".
        server().clearRoute("GET", g.path);
        ASSERT_NO_FATAL_FAILURE(Tap("Popups/PopupError/Panel/Button0"));
        ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPage) + "CancelBtn"));
        stepSeconds(0.5);
    }

    // A pet list without the pet: the page closes with a log line instead of drawing none.
    Sql("UPDATE lobby_pets SET fragment = 100 WHERE uuid = 1; UPDATE roles SET coin = 1000");
    // The refill above went to the server alone, so whether the confirm is enabled depends on the
    // numbers the client already holds.
    ASSERT_NO_FATAL_FAILURE(Tap(ListCell(1, "LevelUpBtn")));
    stepSeconds(0.4);
    ASSERT_TRUE(Confirm()->interactable);
    // Valid JSON with an empty list, unlike the garbled replies: the chain runs through to the
    // player, and the missing pet matters when the page is to be redrawn.
    server().setReply("GET", "/home/pet",
                      qvtools::ScriptedReply::Json(200, {{"List", nlohmann::ordered_json::array()}}));
    server().clearRequests();
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Tap(std::string(kPage) + "UpgrateBtn"));
    stepSeconds(0.4);
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"PUT /home/level/1", "GET /home/pet", "GET /home/player"}));
    EXPECT_TRUE(log().Contains("no longer owned"));
    EXPECT_EQ(panel()->_LevelUpFrame_CG->alpha(), 0.f);
    // A page at alpha 0 could still catch presses meant for the panel beneath it, so closing must
    // switch off its raycasts too.
    EXPECT_FALSE(panel()->_LevelUpFrame_CG->blocksRaycasts);
}

}  // namespace
