// The news page against the local game server's own answers: the first lobby entry of a day opens
// it with the server's news, a second entry that day does not, the watch's button fetches again,
// the event button opens the exchange page, and a failing news answer shows its popup.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ServerOverride.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/platform/DateTime.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDriver.h"
#include "entry/LoginManager.h"
#include "entry/SelectPlayerManager.h"
#include "gameserver/GameHandlers.h"
#include "gameserver/HomeEventHandlers.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/NewsDate.h"
#include "lobby/NewsManager.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "support/HttpTest.h"

namespace {

constexpr const char* kNewsPath = "/home/news";
constexpr const char* kPage = "WatchCanvas/canvasGroupNews/";

class NewsFlowTest : public qvtest::HttpTest {
protected:
    NewsFlowTest() : HttpTest(false) {
        Quorvale::Infoinspector::Reset();
        GameScenes::RegisterAll(world());
        ServerOverride::Install(world(), server().baseUrl());
        server().patchState({{"version", qvtools::GameHandlers::VersionState(kVersion, kVersion)}});
        world().Service<engine::PopupFacility>().onShown.AddListener([this](engine::Popup& p) {
            std::vector<std::string> texts;
            for (size_t i = 0; i < p.textSlotCount(); ++i) texts.push_back(p.text(i));
            popups.push_back({p.templateName(), texts});
        });
        driver = std::make_unique<engine::UiDriver>(world());
        LoginManager::SetDateSource([this] { return date; });
        auto news =
            qvtools::HomeEventHandlers::LoadNews(qvtools::HomeEventHandlers::ContentFile("News.json"));
        if (news) served = *news;
    }
    ~NewsFlowTest() override {
        driver.reset();
        TCPconnection::Token.clear();
        Quorvale::Infoinspector::Reset();
        Quorvale::DataBaseManager::ResetStatics();
    }

    std::string scene() { return world().scenes().activeScene().name; }
    bool StepUntilScene(const std::string& name) {
        return stepUntil([&] { return scene() == name; }, 900);
    }
    Quorvale::MainLobbyManager* lobby() { return world().FindFirstComponent<Quorvale::MainLobbyManager>(); }
    WatchUIManager* hub() { return world().FindFirstComponent<WatchUIManager>(); }
    SelectPlayerManager* selection() { return world().FindFirstComponent<SelectPlayerManager>(); }

    // Boot to the login scene, a guest with a role made through the server's answers, then role
    // selection and its "enter", as in the lobby's own road.
    void ToLobby() {
        world().scenes().LoadScene(0);
        stepFrames(1);
        ASSERT_TRUE(StepUntilScene("01.SceneLogin"));
        UserLangData lang;
        lang.userLang = "0";
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
        world()
            .CreateObject("DataBaseManager", GameLoop::Instance()->object())
            ->AddComponent<Quorvale::DataBaseManager>();
        AssetBundleManager::instance()->framesUntilDone = 2;
        Post("/login/guest", R"({"Device":"e2e-news"})", "");
        TCPconnection::Token = nlohmann::json::parse(bodies.back()).at("Token").get<std::string>();
        Post("/login/create/role", R"({"RID":0,"Name":"Mira"})", TCPconnection::Token);
        GameLoop::Instance()->ScenceTransform("SelectPlayer");
        ASSERT_TRUE(StepUntilScene("02.SceneSelectPlayer"));
        ASSERT_TRUE(stepUntil([&] { return selection() != nullptr && selection()->GetIsInitialize(); }, 300));
        auto r = driver->Press("SelectPlayerCanvas/Select/btn_Select");
        ASSERT_TRUE(r.ok) << r.error;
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
        ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
        ASSERT_TRUE(stepUntil([&] { return lobby() != nullptr && lobby()->GetIsInitialize(); }, 300));
        ASSERT_TRUE(stepUntil(
            [&] { return hub()->_petBackageManager != nullptr && Http::instance()->apiList().empty(); },
            600));
        stepSeconds(0.4);
    }
    void Post(const std::string& api, const std::string& body, const std::string& token) {
        size_t before = bodies.size();
        Http::Header header;
        if (!token.empty()) header.push_back({"Authorization", token});
        Http::instance()->SendData(Http::instance()->Url_Server, api,
                                   Quorvale::HttpConnection::HttpMethod::POST, ok(), fail(),
                                   Http::Body(body.begin(), body.end()), header);
        ASSERT_TRUE(stepUntil([&] { return bodies.size() > before || !errors.empty(); }, 300)) << api;
        ASSERT_TRUE(errors.empty()) << api << ": " << errors[0].Err;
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
    void Press(const std::string& path) {
        auto r = driver->Press(path);
        ASSERT_TRUE(r.ok) << path << ": " << r.error;
    }

    struct Shown {
        std::string name;
        std::vector<std::string> texts;
    };
    engine::DateTime date{2027, 3, 15};
    nlohmann::json served;
    std::vector<Shown> popups;
    std::unique_ptr<engine::UiDriver> driver;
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
    EXPECT_FALSE(hub()->btnEntertain->object()->activeSelf()) << "no amusement scene is built";
    EXPECT_TRUE(popups.empty());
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
    ASSERT_TRUE(stepUntil([&] { return NewsAsked() == 2u && Http::instance()->apiList().empty(); }, 300));
    stepSeconds(0.4);
    ASSERT_TRUE(NewsOpen());
    EXPECT_EQ(hub()->textContentNews->text, "Swap seeds today");
    // The slot machine's scene is still a stand-in: nothing offers it.
    EXPECT_FALSE(hub()->btnEntertain->object()->activeSelf());

    Press(std::string(kPage) + "btnEvent");
    stepSeconds(0.4);
    EXPECT_EQ(hub()->canvasGroupEventMainPage->alpha(), 1.f);
    EXPECT_TRUE(popups.empty());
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

}  // namespace
