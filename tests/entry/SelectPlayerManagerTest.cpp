// Role selection against scripted replies of the local game server, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonFile.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiRect.h"
#include "entry/SelectPlayerManager.h"
#include "gameserver/ScriptedReply.h"
#include "net/tcp/TCPconnection.h"
#include "shell/widgets/QZVPageControl.h"
#include "support/RoleSelectionTest.h"

namespace {

using Json = nlohmann::ordered_json;
using qvtools::ScriptedReply;

Json Role(int id, int look, const std::string& name, int coin = 1234567, int gold = 1500) {
    return Json{{"RoleID", id}, {"RID", look},   {"Name", name},
                {"Level", 3},   {"Fatigue", 10}, {"Wallet", 0.0},
                {"Coin", coin}, {"GCoin", gold}, {"LastLoginTime", "2025-03-04 05:06:07"},
                {"Exp", 0},     {"TotalExp", 0}, {"TotalFatigue", 0},
                {"NextSec", 0}};
}

// A slot the server lists without a role in it.
Json EmptySlot() { return Role(-1, 0, "", 0, 0); }

ScriptedReply Roles(std::vector<Json> roles) {
    return ScriptedReply::Json(200, Json{{"Roles", Json(roles)}});
}

Json Intro(int look, const std::string& first, const std::string& name, const std::string& memo) {
    return Json{{"RID", look}, {"Name", name}, {"FName", first},
                {"Sex", "F"},  {"Memo", memo}, {"Personality", 1}};
}

ScriptedReply Intros(std::vector<Json> list) { return ScriptedReply::Json(200, Json{{"List", Json(list)}}); }

class SelectPlayerManagerTest : public qvtest::RoleSelectionTest {
protected:
    QZV_Script::QZVPageControl* SelectStrip() { return manager()->_qzvpageCon_Select.get(); }
    QZV_Script::QZVPageControl* CreateStrip() { return manager()->_qzvpageCon_Create.get(); }
    static int Pages(QZV_Script::QZVPageControl* strip) { return strip->RectChild->object()->childCount(); }
    std::string Sel(const std::string& name) { return std::string(kSelect) + name; }
    std::string Cre(const std::string& name) { return std::string(kCreate) + name; }
    std::string Del(const std::string& name) { return std::string(kDelete) + name; }
    bool Shown(const char* page) {
        return driver().Find(std::string("SelectPlayerCanvas/") + page) != nullptr;
    }
    void EnterWith(std::vector<Json> roles) {
        server().setReply("GET", "/login/roles", Roles(std::move(roles)));
        ASSERT_TRUE(Enter());
        popups.clear();
    }
    // Opens the create page of an account without a role, the tip already closed.
    void OpenCreatePage(ScriptedReply intros) {
        server().setReply("GET", "/login/roles", Roles({}));
        server().setReply("GET", "/login/chosen", std::move(intros));
        ASSERT_TRUE(Enter());
        ClosePopup();
        popups.clear();
        Press(Sel("btn_create"));
    }
    bool StepUntilIntroductions() {
        return stepUntil([] { return Quorvale::DataBaseManager::GetNPCIntroTable() != nullptr; });
    }
};

TEST_F(SelectPlayerManagerTest, AccountWithoutARoleGetsTheTipAndOnlyCreate) {
    server().setReply("GET", "/login/roles", Roles({}));
    ASSERT_TRUE(Enter());

    auto req = server().lastRequest();
    ASSERT_TRUE(req.has_value());
    EXPECT_EQ(req->target, "/login/roles");
    EXPECT_EQ(req->header("Authorization"), kLoginToken);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts[0], "Tip");
    EXPECT_EQ(popups[0].texts[1], "Create Role");
    EXPECT_TRUE(Interactable(Sel("btn_create")));
    EXPECT_FALSE(Interactable(Sel("btn_delete")));
    EXPECT_FALSE(Interactable(Sel("btn_Select")));
    EXPECT_TRUE(Interactable(Sel("btn_backSelect")));
    EXPECT_EQ(Pages(SelectStrip()), 0);
    EXPECT_EQ(Text(Sel("txt_playerLastTime")), "Last login：");
    EXPECT_EQ(manager()->playerState, PlayerState::Select);
}

TEST_F(SelectPlayerManagerTest, RoleIsShownWithGroupedCoinsAndOnlyDeleteAndEnter) {
    EnterWith({Role(7, 0, "Mira")});
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Text(Sel("txt_charName")), "Mira");
    EXPECT_EQ(Text(Sel("txt_playerLevel")), "3");
    EXPECT_EQ(Text(Sel("txt_playerGoldCoin")), "1,500");
    EXPECT_EQ(Text(Sel("txt_playerCoin")), "1,234,567");
    EXPECT_EQ(Text(Sel("txt_playerLastTime")), "Last login：2025/03/04 05:06:07");
    EXPECT_FALSE(Interactable(Sel("btn_create")));
    EXPECT_TRUE(Interactable(Sel("btn_delete")));
    EXPECT_TRUE(Interactable(Sel("btn_Select")));
    ASSERT_EQ(Pages(SelectStrip()), 1);
    EXPECT_NE(SelectStrip()->RectChild->object()->Find("Character(Clone)/Model/Charactor_EB(Clone)"),
              nullptr);

    // Creation is refused while a role exists, whoever asks.
    manager()->OpenCreate();
    stepFrames(2);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].texts, (std::vector<std::string>{"Warning", "Limit-one role", "E-002-07", "Retry"}));
    EXPECT_TRUE(Shown("Select"));
    EXPECT_FALSE(Shown("Create"));
}

class LookModelTest : public SelectPlayerManagerTest, public ::testing::WithParamInterface<int> {};

// Only the two creatable looks have models here; the others are listed without one.
TEST_P(LookModelTest, ListedWithAModelOnlyForTheFirstTwoLooks) {
    EnterWith({Role(7, GetParam(), "Kai")});
    ASSERT_EQ(Pages(SelectStrip()), 1);
    engine::Object* holder = SelectStrip()->RectChild->object()->Find("Character(Clone)/Model");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), GetParam() < 2 ? 1 : 0);
    EXPECT_EQ(Text(Sel("txt_charName")), "Kai");
    EXPECT_EQ(Text(Sel("txt_playerCoin")), "1,234,567");
}

INSTANTIATE_TEST_SUITE_P(Looks, LookModelTest, ::testing::Range(0, 6));

// The strip only has pages for slots holding a role, so its page is not the slot number.
TEST_F(SelectPlayerManagerTest, StripPageNamesTheSlotBehindIt) {
    EnterWith({Role(5, 0, "One"), EmptySlot(), Role(42, 1, "Three")});
    ASSERT_EQ(Pages(SelectStrip()), 2);
    EXPECT_EQ(manager()->currentIndex, 0);
    Press(Sel("btn_right"));
    EXPECT_EQ(manager()->currentIndex, 2);
    EXPECT_EQ(Text(Sel("txt_charName")), "Three");

    server().setReply("DELETE", "/login/role/42", Roles({Role(5, 0, "One")}));
    Press(Sel("btn_delete"));
    Press(Del("btn_DeletePlayer"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(CountRequests("DELETE", "/login/role/42"), 1u);
    EXPECT_EQ(Text(Sel("txt_charName")), "One");
}

// A rebuilt list drops the old pages and dots at once and starts again on the first page.
TEST_F(SelectPlayerManagerTest, RebuildingTheListResetsTheStrip) {
    EnterWith({Role(5, 0, "One"), Role(6, 1, "Two")});
    ASSERT_EQ(Pages(SelectStrip()), 2);
    ASSERT_EQ(SelectStrip()->Point_rect.size(), 2u);
    Press(Sel("btn_right"));
    stepSeconds(1);
    ASSERT_EQ(SelectStrip()->GetPage(), 1);
    EXPECT_EQ(Text(Sel("txt_charName")), "Two");
    EXPECT_FLOAT_EQ(SelectStrip()->RectChild->anchoredPosition().x, -720.f);

    server().setReply("DELETE", "/login/role/6", Roles({}));
    Press(Sel("btn_delete"));
    Press(Del("btn_DeletePlayer"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(Pages(SelectStrip()), 0);
    EXPECT_TRUE(SelectStrip()->Point_rect.empty());
    EXPECT_EQ(SelectStrip()->GetPage(), 0);
    EXPECT_FLOAT_EQ(SelectStrip()->RectChild->anchoredPosition().x, 0.f);
    EXPECT_EQ(manager()->currentIndex, 0);
    EXPECT_EQ(popups.back().texts[1], "Deleted");
    EXPECT_TRUE(Interactable(Sel("btn_create")));
    EXPECT_FALSE(Interactable(Sel("btn_delete")));
    EXPECT_FALSE(Interactable(Sel("btn_Select")));
}

TEST_F(SelectPlayerManagerTest, IntroductionTableIsAskedOnceAndFollowsTheStrip) {
    OpenCreatePage(Intros(
        {Intro(0, "Ann", "Lee", "Bright"), Intro(1, "Bo", "Chen", "Calm"), Intro(2, "Cy", "Ode", "Bold")}));
    ASSERT_TRUE(stepUntil([&] { return Text(Cre("txt_decri")) == "Bright"; }));
    EXPECT_TRUE(Shown("Create"));
    EXPECT_FALSE(Shown("Select"));
    EXPECT_EQ(Text(Cre("txt_rolename")), "Ann(Lee)");
    EXPECT_EQ(Pages(CreateStrip()), 6);

    const std::vector<bool> creatable{true, true, false, false, false, false};
    for (int page = 1; page < 6; ++page) {
        Press(Cre("btn_right"));
        EXPECT_EQ(manager()->createIndex, page);
        EXPECT_EQ(Interactable(Cre("btn_CreatePlayer")), creatable[page]) << "page " << page;
    }
    EXPECT_EQ(CountRequests("GET", "/login/chosen"), 1u);

    Press(Cre("btn_backCreate"));
    Press(Sel("btn_create"));
    stepFrames(5);
    EXPECT_EQ(CountRequests("GET", "/login/chosen"), 1u);
    EXPECT_TRUE(Shown("Create"));
}

// The strip can be flipped before the table arrives, and the table may be shorter than the strip.
TEST_F(SelectPlayerManagerTest, CreatePageNeverReadsAMissingIntroduction) {
    server().hang("GET", "/login/chosen");
    OpenCreatePage(Intros({Intro(0, "Ann", "Lee", "Bright")}));
    ASSERT_TRUE(stepUntil([&] { return server().hungCount() >= 1; }));
    Press(Cre("btn_right"));
    EXPECT_EQ(Text(Cre("txt_rolename")), "");
    EXPECT_EQ(Text(Cre("txt_decri")), "");

    server().releaseHung();
    ASSERT_TRUE(stepUntil([] { return Quorvale::DataBaseManager::GetNPCIntroTable() != nullptr; }));
    // Page 1 has no entry in this table.
    EXPECT_EQ(Text(Cre("txt_rolename")), "");
    Press(Cre("btn_left"));
    EXPECT_EQ(Text(Cre("txt_rolename")), "Ann(Lee)");
    Press(Cre("btn_right"));
    EXPECT_EQ(Text(Cre("txt_decri")), "");
}

TEST_F(SelectPlayerManagerTest, NameIsTrimmedAndABlankOneIsNotSent) {
    OpenCreatePage(Intros({Intro(0, "Ann", "Lee", "Bright"), Intro(1, "Bo", "Chen", "Calm")}));
    ASSERT_TRUE(StepUntilIntroductions());
    size_t before = server().requestCount();
    TypeName(" \t\xE3\x80\x80 ");
    Press(Cre("btn_CreatePlayer"));
    stepFrames(10);
    EXPECT_EQ(CountRequests("POST", "/login/create/role"), 0u);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].texts[1], "Enter a name");
    EXPECT_TRUE(Interactable(Cre("btn_CreatePlayer")));
    ClosePopup();

    server().setReply("POST", "/login/create/role", Roles({Role(9, 1, "Mira")}));
    Press(Cre("btn_right"));
    TypeName("  Mira\xE3\x80\x80");
    Press(Cre("btn_CreatePlayer"));
    ASSERT_TRUE(stepUntilReceived(before + 1));
    auto req = server().lastRequest();
    ASSERT_TRUE(req.has_value());
    EXPECT_EQ(req->target, "/login/create/role");
    EXPECT_EQ(req->body, R"({"RID":1,"Name":"Mira"})");
    EXPECT_EQ(req->header("Authorization"), kLoginToken);
}

TEST_F(SelectPlayerManagerTest, CreatedRoleIsListedWithTheSucceededNotice) {
    OpenCreatePage(Intros({Intro(0, "Ann", "Lee", "Bright"), Intro(1, "Bo", "Chen", "Calm")}));
    server().hang("POST", "/login/create/role");
    server().setReply("POST", "/login/create/role", Roles({Role(9, 0, "Mira")}));
    TypeName("Mira");
    Press(Cre("btn_CreatePlayer"));
    ASSERT_TRUE(stepUntil([&] { return server().hungCount() >= 1; }));
    EXPECT_FALSE(Interactable(Cre("btn_CreatePlayer")));
    EXPECT_FALSE(Interactable(Cre("btn_backCreate")));
    server().releaseHung();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups[0].texts[1], "Succeeded");
    EXPECT_TRUE(Shown("Select"));
    EXPECT_EQ(Text(Sel("txt_charName")), "Mira");
    EXPECT_EQ(Pages(SelectStrip()), 1);
    EXPECT_FALSE(Interactable(Sel("btn_create")));
    EXPECT_TRUE(Interactable(Sel("btn_Select")));
}

TEST_F(SelectPlayerManagerTest, RefusedCreationShowsTheServersRecordAndFreesTheButtons) {
    OpenCreatePage(Intros({Intro(0, "Ann", "Lee", "Bright"), Intro(1, "Bo", "Chen", "Calm")}));
    server().setReply("POST", "/login/create/role",
                      ScriptedReply::ErrorRecord(400, "400", "E-002-03", "Tip", "Name taken", "1,2"));
    TypeName("Mira");
    Press(Cre("btn_CreatePlayer"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    // PopupError whatever the Level.
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts[1], "Name taken");
    EXPECT_TRUE(Interactable(Cre("btn_CreatePlayer")));
    EXPECT_TRUE(Interactable(Cre("btn_backCreate")));
    EXPECT_TRUE(Shown("Create"));
}

TEST_F(SelectPlayerManagerTest, EnterWaitsASecondSendsChangeAndTakesTheNewToken) {
    EnterWith({Role(7, 0, "Mira")});
    server().setReply("GET", "/change/home/7",
                      ScriptedReply::Json(200, Json{{"Result", true}, {"Token", "role-token-7"}}));
    size_t before = server().requestCount();
    Press(Sel("btn_Select"));
    EXPECT_FALSE(Interactable(Sel("btn_Select")));
    EXPECT_FALSE(Interactable(Sel("btn_delete")));
    EXPECT_FALSE(Interactable(Sel("btn_backSelect")));
    stepSeconds(0.9);
    EXPECT_EQ(server().requestCount(), before);
    ASSERT_TRUE(stepUntilReceived(before + 1));
    auto req = server().lastRequest();
    EXPECT_EQ(req->target, "/change/home/7");
    EXPECT_EQ(req->header("Authorization"), kLoginToken);
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
    EXPECT_EQ(TCPconnection::Token, "role-token-7");
    EXPECT_EQ(Quorvale::Infoinspector::GetCurrentPlayer()->Name, "Mira");
}

struct FailedChange {
    const char* what;
    ScriptedReply reply;
};

class FailedChangeTest : public SelectPlayerManagerTest,
                         public ::testing::WithParamInterface<FailedChange> {};

// A failed change keeps the login token and frees the buttons again.
TEST_P(FailedChangeTest, StaysWithTheButtonsFree) {
    EnterWith({Role(7, 0, "Mira")});
    server().setReply("GET", "/change/home/7", GetParam().reply);
    Press(Sel("btn_Select"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_TRUE(Interactable(Sel("btn_Select")));
    EXPECT_TRUE(Interactable(Sel("btn_backSelect")));
    EXPECT_EQ(TCPconnection::Token, kLoginToken);
    stepSeconds(1);
    EXPECT_EQ(scene(), "02.SceneSelectPlayer");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FailedChangeTest,
    ::testing::Values(FailedChange{"refused",
                                   ScriptedReply::ErrorRecord(401, "401", "E-000-02", "Tip", "no", "1")},
                      FailedChange{"no token", ScriptedReply::Json(200, Json{{"Result", true}})},
                      FailedChange{"not json", ScriptedReply{200, "<html>", {}}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(SelectPlayerManagerTest, BackLogsOutWithTheTokenAndLoadsLogin) {
    EnterWith({Role(7, 0, "Mira")});
    size_t before = server().requestCount();
    Press(Sel("btn_backSelect"));
    ASSERT_TRUE(stepUntilReceived(before + 1));
    auto req = server().lastRequest();
    EXPECT_EQ(req->target, "/logout");
    EXPECT_EQ(req->header("Authorization"), kLoginToken);
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
}

TEST_F(SelectPlayerManagerTest, BackWithoutATokenSendsNoLogout) {
    EnterWith({Role(7, 0, "Mira")});
    TCPconnection::Token.clear();
    Press(Sel("btn_backSelect"));
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
    EXPECT_EQ(CountRequests("GET", "/logout"), 0u);
}

TEST_F(SelectPlayerManagerTest, DeleteAsksFirstAndCancelKeepsTheRole) {
    EnterWith({Role(7, 0, "Mira")});
    Press(Sel("btn_delete"));
    EXPECT_TRUE(Shown("Delete"));
    Press(Del("btn_OffDelete"));
    EXPECT_FALSE(Shown("Delete"));
    stepFrames(5);
    EXPECT_EQ(CountRequests("DELETE", "/login/role/7"), 0u);
    EXPECT_EQ(Text(Sel("txt_charName")), "Mira");
}

TEST_F(SelectPlayerManagerTest, FailedDeleteKeepsTheRoleAndResetsTheButtons) {
    EnterWith({Role(7, 0, "Mira")});
    server().failWith("DELETE", "/login/role/7", 500, "");
    Press(Sel("btn_delete"));
    Press(Del("btn_DeletePlayer"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_TRUE(Interactable(Sel("btn_delete")));
    EXPECT_TRUE(Interactable(Sel("btn_Select")));
    EXPECT_FALSE(Interactable(Sel("btn_create")));
    EXPECT_EQ(Pages(SelectStrip()), 1);
}

// Without a role list the scene never reports ready; the record's own buttons stay.
TEST_F(SelectPlayerManagerTest, FailedRoleListLeavesTheSceneUnready) {
    server().setReply("GET", "/login/roles",
                      ScriptedReply::ErrorRecord(500, "500", "E-000-05", "Tip", "Server busy", "1,2"));
    EXPECT_FALSE(Enter(120, false));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupConnection");
    EXPECT_EQ(popups[0].texts[1], "Server busy");
    // The captions' rule of the popup builder turns Confirm/Cancel into Retry/Cancel.
    EXPECT_EQ(popups[0].texts[3], "Retry");
    EXPECT_EQ(popups[0].texts[4], "Cancel");
    EXPECT_FALSE(manager()->isInitializePlayerRole);
}

TEST_F(SelectPlayerManagerTest, ChosenLanguageReplacesTheTexts) {
    SaveLanguage("2");
    server().setReply("GET", "/login/roles", Roles({}));
    ASSERT_TRUE(Enter());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].texts[1], "建立角色");
    EXPECT_EQ(Text(Sel("txt_playerLastTime")), "上次登入：");
    EXPECT_EQ(manager()->ErrorCreateError, "每個帳號限建立一個角色");
}

TEST_F(SelectPlayerManagerTest, MissingLanguageFileFailsTheBeginAndQuits) {
    std::filesystem::remove(QZV_Script::QZVJsonFile::FolderPath("Scripts/00.Core/JsonData") +
                            "userLang.json");
    server().setReply("GET", "/login/roles", Roles({}));
    EXPECT_FALSE(Enter(120, false));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(CountRequests("GET", "/login/roles"), 0u);
}

TEST(SelectPlayerManagerTextTest, GroupDigitsAsN0) {
    const std::vector<std::pair<long long, std::string>> cases{
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {-100, "-100"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(SelectPlayerManager::GroupDigits(value), text) << value;
}

}  // namespace
