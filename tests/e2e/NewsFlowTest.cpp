// The news page against the local game server's own answers: the first lobby entry of a day opens
// it with the server's news, a second entry that day does not, the watch's button fetches again,
// the event button opens the exchange page, and a failing or damaged news answer shows its popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "entry/LoginManager.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/ScriptedReply.h"
#include "lobby/NewsDate.h"
#include "lobby/NewsManager.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/GameLoop.h"

namespace {

constexpr const char* kNewsPath = "/home/news";
constexpr const char* kPage = "WatchCanvas/canvasGroupNews/";

class NewsFlowTest : public qvtest::LobbyFlowFixture {
protected:
    NewsFlowTest() {
        LoginManager::SetDateSource([this] { return date; });
        auto news =
            qvtools::HomeEventHandlers::LoadNews(qvtools::HomeEventHandlers::ContentFile("News.json"));
        if (news) served = *news;
    }

    // Boot to the login scene, a guest with a role made through the server's answers, then role
    // selection and its "enter", as in the lobby's own road.
    void ToLobby() {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-news"));
        ASSERT_NO_FATAL_FAILURE(Press("SelectPlayerCanvas/Select/btn_Select"));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // Into the lobby again through the loading scene, as a return from another scene does.
    void ReenterLobby() {
        GameLoop::Instance()->ScenceTransform("MainLobby");
        ASSERT_TRUE(StepUntilScene("90.SceneLoadingPage"));
        ASSERT_NO_FATAL_FAILURE(Settle());
    }
    // Steps until the lobby is ready, every request answered, and any fade over.
    void Settle() {
        ASSERT_NO_FATAL_FAILURE(AwaitLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies(600));
        stepSeconds(0.4);
    }
    size_t NewsAsked() {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == kNewsPath ? 1 : 0;
        return n;
    }
    static int Kept() {
        auto kept = QZV_Script::QZVJsonManager<NewsDate>("Scripts/00.Core/JsonData", "News", {}).Load();
        return kept ? kept->data : -1;
    }
    bool NewsOpen() { return hub()->canvasGroupNews->alpha() == 1.f; }

    engine::DateTime date{2027, 3, 15};
    nlohmann::json served;
};

TEST_F(NewsFlowTest, TheFirstLobbyEntryOfADayOpensTheServersNewsAndTheNextThatDayDoesNot) {
    ASSERT_TRUE(served.is_object()) << "content/servers/News.json";
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    EXPECT_EQ(NewsAsked(), 1u);
    EXPECT_EQ(Kept(), 20270315);
    ASSERT_TRUE(NewsOpen());
    EXPECT_EQ(hub()->textContentNews->text, served["NewsContent"].get<std::string>());
    std::string digits;
    for (engine::Label* label : hub()->newsManager->numbers) digits += label->text;
    EXPECT_EQ(digits, served["NewsDate"].get<std::string>().substr(0, 8));
    EXPECT_EQ(hub()->btnEvent->object()->activeSelf(), served["ExcBtnState"] == "1");
    EXPECT_FALSE(hub()->btnEntertain->object()->activeSelf()) << "the news offers no amusement";
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
    Press(std::string(kPage) + "btnBackNews");
    stepSeconds(0.4);
    EXPECT_FALSE(NewsOpen());

    ASSERT_NO_FATAL_FAILURE(ReenterLobby());
    EXPECT_EQ(NewsAsked(), 1u);
    EXPECT_FALSE(NewsOpen());

    date = {2027, 3, 16};
    ASSERT_NO_FATAL_FAILURE(ReenterLobby());
    EXPECT_EQ(NewsAsked(), 2u);
    EXPECT_TRUE(NewsOpen());
    EXPECT_EQ(Kept(), 20270316);
}

TEST_F(NewsFlowTest, TheNewsButtonFetchesAgainAndTheEventButtonOpensTheExchangePage) {
    server().patchState({{"news",
                          {{"Title", "News"},
                           {"NewsContent", "Swap seeds today"},
                           {"NewsDate", "20270315"},
                           {"ExcBtnState", "1"},
                           {"EventBtn", 1}}}});
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Press(std::string(kPage) + "btnBackNews");
    stepSeconds(0.4);
    ASSERT_FALSE(NewsOpen());

    Press("WatchCanvas/WatchButtons/btnNews");
    ASSERT_TRUE(stepUntil([&] { return NewsAsked() == 2u && Idle(); }, 300));
    stepSeconds(0.4);
    ASSERT_TRUE(NewsOpen());
    EXPECT_EQ(hub()->textContentNews->text, "Swap seeds today");
    // Event kind 1: the slot machine's scene, which is built.
    EXPECT_TRUE(hub()->btnEntertain->object()->activeSelf());

    Press(std::string(kPage) + "btnEvent");
    stepSeconds(0.4);
    EXPECT_EQ(hub()->canvasGroupEventMainPage->alpha(), 1.f);
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
}

TEST_F(NewsFlowTest, AFailingNewsAnswerShowsItsPopupAndStillUsesUpTheDay) {
    server().failWith(
        "GET", kNewsPath, 503,
        R"({"Code":"9","Err":"E-009-01","Title":"Tip","Memo":"The news is resting","Level":"0"})");
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts.at(1), "The news is resting");
    EXPECT_FALSE(NewsOpen());
    EXPECT_EQ(Kept(), 20270315);

    server().clearRoute("GET", kNewsPath);
    ASSERT_NO_FATAL_FAILURE(ReenterLobby());
    EXPECT_EQ(NewsAsked(), 1u) << "the day was used up by the failed request";
    EXPECT_EQ(scene(), "03.SceneMainLobby");
}

// A reply that cannot be read is a failed request: its popup shows, and once it is closed the
// button fetches again and opens the page.
TEST_F(NewsFlowTest, ADamagedNewsAnswerShowsThePopupAndTheButtonWorksAgainAfterwards) {
    struct Case {
        const char* what;
        std::string body;
    };
    const std::string good = R"({"Title":"News","NewsContent":"Swap seeds today","NewsDate":"20270315",)"
                             R"("ExcBtnState":"1","EventBtn":0})";
    const Case cases[] = {
        {"not JSON", "<html>busy</html>"},
        {"over the size limit",
         R"({"NewsContent":")" + std::string(NewsManager::kMaxReplyBytes, 'x') + R"(","ExcBtnState":"1"})"},
        {"fields of other types", R"({"NewsContent":7,"NewsDate":20270315,"ExcBtnState":1,"EventBtn":"0"})"},
    };
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Press(std::string(kPage) + "btnBackNews");
    stepSeconds(0.4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        server().setReply("GET", kNewsPath, qvtools::ScriptedReply{200, c.body, {}});
        Press("WatchCanvas/WatchButtons/btnNews");
        ASSERT_TRUE(stepUntil([&] { return !popups.empty() && Idle(); }, 300));
        stepSeconds(0.4);
        EXPECT_FALSE(NewsOpen());
        ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"});
        EXPECT_EQ(popups[0].texts.at(0), "Tip");

        // The popup's first button pings the server and closes; the news button asks again.
        server().setReply("GET", kNewsPath, qvtools::ScriptedReply{200, good, {}});
        Press("Popups/PopupConnection/Panel/Button0");
        ASSERT_TRUE(stepUntil(Idle, 300));
        stepSeconds(0.4);
        Press("WatchCanvas/WatchButtons/btnNews");
        ASSERT_TRUE(stepUntil(Idle, 300));
        stepSeconds(0.4);
        ASSERT_TRUE(NewsOpen());
        EXPECT_EQ(hub()->textContentNews->text, "Swap seeds today");
        EXPECT_TRUE(hub()->btnEvent->object()->activeSelf()) << "the exchange boards are reachable";
        EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"});
        Press(std::string(kPage) + "btnBackNews");
        stepSeconds(0.4);
    }
}

}  // namespace
