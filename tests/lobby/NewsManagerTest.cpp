// The news page: once a day by itself and on the watch's button, its date one character to a
// label, the buttons a reply offers (the amusement one only towards a scene with content), and its
// failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/prefs/QZVJsonFile.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "entry/LoginManager.h"
#include "lobby/GameEventManager.h"
#include "lobby/NewsManager.h"
#include "shell/states/SceneContent.h"
#include "shell/ui/UIEventManager.h"

namespace {

using engine::UiBuilder;
using NewsFile = QZV_Script::QZVJsonManager<NewsDate>;

using lobbytest::kToday;
constexpr const char* kNewsPath = "/home/news";

std::string NewsReply(const std::string& date, const std::string& content, const std::string& exc,
                      int eventBtn) {
    return R"({"Title":"Notice","NewsContent":")" + content + R"(","NewsDate":")" + date +
           R"(","ExcBtnState":")" + exc + R"(","EventBtn":)" + std::to_string(eventBtn) + "}";
}

// The shell booted against the local game server with a pinned date; the page built as the lobby
// builds it (its objects under a canvas of the current scene, the watch's news button, the hub's
// fade object and the exchange-event panel), then Initialize.
class NewsTest : public lobbytest::LobbyTest {
protected:
    NewsTest() {
        LoginManager::SetDateSource([this] { return date; });
        std::filesystem::remove(NewsPath());
        Reply(kNewsPath, NewsReply("20270315", "Spring fair", "1", 0));
    }

    void Build(int digits = 8) {
        engine::Object* canvas = UiBuilder::CreateCanvas(world(), "WatchCanvas")->object();
        btnNews = UiBuilder::CreateButton(canvas, "btnNews", "News", {-300, -860}, {140, 120});
        engine::Object* pageObject = UiBuilder::CreatePanel(canvas, "canvasGroupNews", {0, 0}, {1000, 1400});
        newsPage = pageObject->GetComponent<engine::CanvasGroup>();
        newsPage->setAlpha(1.f);  // the page hides itself
        title = UiBuilder::CreateLabel(pageObject, "textTitleNews", "News", {0, 600}, {600, 80});
        digitParent = UiBuilder::CreateRect(pageObject, "dateNumberParent", {0, 480}, {800, 80})->object();
        for (int i = 0; i < digits; ++i)
            UiBuilder::CreateLabel(digitParent, "Number" + std::to_string(i), "x", {0, 0}, {90, 80});
        content = UiBuilder::CreateLabel(pageObject, "textContentNews", "old", {0, 0}, {900, 800});
        back = UiBuilder::CreateButton(pageObject, "btnBackNews", "Close", {400, 620}, {140, 100});
        event = UiBuilder::CreateButton(pageObject, "btnEvent", "Events", {-220, -580}, {360, 120});
        entertain = UiBuilder::CreateButton(pageObject, "btnEntertain", "", {220, -580}, {360, 120});
        entertainText = entertain->object()->Find("Text")->GetComponent<engine::Label>();
        engine::Object* eventObject =
            UiBuilder::CreatePanel(canvas, "canvasGroupEventMainPage", {0, 0}, {1000, 1400});
        eventPage = eventObject->GetComponent<engine::CanvasGroup>();
        eventPage->setAlpha(0.f);

        page = std::make_unique<NewsManager>();
        page->uIEventManager = &fades;
        page->gameEventManager = &events;
        page->canvasGroupNews = newsPage;
        page->dateNumberParent = digitParent;
        page->btnNews = btnNews;
        page->btnEvent = event;
        page->btnEntertain = entertain;
        page->entertainText = entertainText;
        page->canvasGroupEventPage = eventPage;
        page->textTitle = title;
        page->textContent = content;
        page->btnBack = back;
    }
    NewsManager& Start(int digits = 8) {
        Build(digits);
        page->Initialize();
        return *page;
    }

    size_t Asked() {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == kNewsPath ? 1 : 0;
        return n;
    }
    static void Keep(int marker) {
        NewsDate kept;
        kept.data = marker;
        NewsFile("Scripts/00.Core/JsonData", "News", kept).Save();
    }
    static std::string NewsPath() {
        return NewsFile("Scripts/00.Core/JsonData", "News", {}).SaveDataPath() + "News.json";
    }
    static int Kept() {
        auto kept = NewsFile("Scripts/00.Core/JsonData", "News", {}).Load();
        return kept ? kept->data : -1;
    }
    // Steps until every request is answered and handled, and the page's fade has ended.
    void Settle() {
        auto* http = Quorvale::HttpConnection::HttpConnection::instance();
        ASSERT_TRUE(stepUntil([&] { return http->apiList().empty(); }, 600));
        stepSeconds(0.4);
    }
    bool Open() const { return newsPage->alpha() == 1.f && newsPage->blocksRaycasts; }
    std::vector<std::string> Digits() const {
        std::vector<std::string> out;
        for (engine::Label* label : page->numbers) out.push_back(label->text);
        return out;
    }
    // Answers the news with body and presses the watch's button.
    void Fetch(const std::string& body) {
        Reply(kNewsPath, body);
        btnNews->onClick.Invoke();
        Settle();
    }
    // A slot-machine scene registered but marked a stand-in: no content.
    void StandInSlotMachineScene() {
        world().scenes().Register("28.SlotMachine", 28,
                                  [](engine::World& w) { w.CreateObject("SlotMachine"); });
        SceneContent::Of(world()).SetStandIn("28.SlotMachine", true);
    }
    // As a built slot-machine scene would be registered: content, not a stand-in.
    void BuildSlotMachineScene() {
        world().scenes().Register("28.SlotMachine", 28,
                                  [](engine::World& w) { w.CreateObject("SlotMachine"); });
        SceneContent::Of(world()).SetStandIn("28.SlotMachine", false);
    }

    engine::DateTime date{2027, 3, 15};
    UIEventManager fades;
    GameEventManager events;
    std::unique_ptr<NewsManager> page;
    engine::Button* btnNews = nullptr;
    engine::CanvasGroup* newsPage = nullptr;
    engine::CanvasGroup* eventPage = nullptr;
    engine::Label* title = nullptr;
    engine::Label* content = nullptr;
    engine::Label* entertainText = nullptr;
    engine::Object* digitParent = nullptr;
    engine::Button* back = nullptr;
    engine::Button* event = nullptr;
    engine::Button* entertain = nullptr;
};

// --- once a day ---

TEST_F(NewsTest, FirstVisitKeepsTheDayBeforeTheReplyThenOpensWithTheServersNews) {
    ASSERT_EQ(Kept(), -1);
    Start();
    // Kept at once, before anything went out.
    EXPECT_EQ(Kept(), kToday);
    EXPECT_EQ(newsPage->alpha(), 0.f);
    EXPECT_FALSE(newsPage->blocksRaycasts);
    EXPECT_EQ(content->text, "");
    Settle();
    ASSERT_EQ(Asked(), 1u);
    auto requests = server().requests();
    auto news =
        std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == kNewsPath; });
    EXPECT_EQ(news->method, "GET");
    EXPECT_EQ(news->header("Authorization"), lobbytest::kToken);
    EXPECT_TRUE(Open());
    EXPECT_EQ(content->text, "Spring fair");
    EXPECT_EQ(title->text, "News");  // handed over, never written
    EXPECT_EQ(Digits(), (std::vector<std::string>{"2", "0", "2", "7", "0", "3", "1", "5"}));

    back->Press();
    stepSeconds(0.4);
    EXPECT_EQ(newsPage->alpha(), 0.f);
    EXPECT_FALSE(newsPage->blocksRaycasts);
}

TEST_F(NewsTest, SameDayAsksNothingButTheNewsButtonStillFetchesAndOpens) {
    Keep(kToday);
    Start();
    stepSeconds(1.0);
    EXPECT_EQ(Asked(), 0u);
    EXPECT_FALSE(Open());
    // The date labels start empty.
    EXPECT_EQ(Digits(), std::vector<std::string>(8, ""));

    // Held, so a reply that is quick cannot fill the page before the check.
    server().hang("GET", kNewsPath);
    btnNews->Press();
    EXPECT_EQ(content->text, "");  // emptied as the request goes
    ASSERT_TRUE(stepUntil([&] { return server().hungCount() == 1; }, 600));
    server().releaseHung();
    Settle();
    EXPECT_EQ(Asked(), 1u);
    EXPECT_TRUE(Open());
    EXPECT_EQ(content->text, "Spring fair");
    EXPECT_EQ(Kept(), kToday);
}

TEST_F(NewsTest, AnyOtherKeptDayOrAnUnreadableFileCountsAsANewDay) {
    struct Case {
        const char* what;
        int kept;  // 0: the file holds text that is no record
    };
    const Case cases[] = {
        {"yesterday", 20270314}, {"a later day (clock set back)", 20270316}, {"unreadable", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = Asked();
        if (c.kept != 0) {
            Keep(c.kept);
        } else {
            QZV_Script::QZVJsonFile::WriteLine(NewsPath(), R"({"data":"tomorrow"})");
        }
        Start();
        EXPECT_EQ(Kept(), kToday);
        Settle();
        EXPECT_EQ(Asked(), before + 1);
        EXPECT_TRUE(Open());
        page.reset();
    }
}

TEST_F(NewsTest, AFailedRequestStillUsesUpTheDayAndShowsThePopupNamedByItsLevel) {
    struct Case {
        const char* level;
        const char* popup;
    };
    const Case cases[] = {{"1", "PopupError"}, {"3,2", "PopupConnection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::filesystem::remove(NewsPath());
        FailWith(kNewsPath, c.level);
        popups.clear();
        Start();
        Settle();
        EXPECT_EQ(Kept(), kToday);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].name, c.popup);
        auto& texts = popups[0].texts;
        EXPECT_NE(std::find(texts.begin(), texts.end(), "went wrong"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "E-1"), texts.end());
        EXPECT_FALSE(Open());
        EXPECT_EQ(content->text, "");
        page.reset();
    }
    // The next visit of the day asks nothing.
    size_t before = Asked();
    Start();
    stepSeconds(1.0);
    EXPECT_EQ(Asked(), before);
}

// --- what a reply shows ---

TEST_F(NewsTest, DateCharactersFillTheLabelsAsFarAsBothReach) {
    struct Case {
        int labels;
        const char* date;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {8, "20270315", {"2", "0", "2", "7", "0", "3", "1", "5"}},
        {6, "20270315", {"2", "0", "2", "7", "0", "3"}},
        // Labels past a short date keep what they showed.
        {8, "12", {"1", "2", "", "", "", "", "", ""}},
        // Characters, not bytes: a label never gets half of one.
        {4, "二〇二七", {"二", "〇", "二", "七"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Keep(kToday);
        Start(c.labels);
        Fetch(NewsReply(c.date, "n", "0", 0));
        EXPECT_EQ(Digits(), c.shown);
        page.reset();
    }
}

TEST_F(NewsTest, OnlyExcBtnStateOneShowsTheEventButtonWhichLoadsTheBoardsAndOpensTheirPage) {
    Keep(kToday);
    Start();
    const struct {
        const char* state;
        bool shown;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"11", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Fetch(NewsReply("20270315", "n", c.state, 0));
        EXPECT_EQ(event->object()->activeSelf(), c.shown);
    }
    Fetch(NewsReply("20270315", "n", "1", 0));
    event->Press();
    stepSeconds(0.4);
    EXPECT_EQ(eventPage->alpha(), 1.f);
    EXPECT_TRUE(Open());  // the event page lies over it
}

TEST_F(NewsTest, TheAmusementButtonShowsOnlyTowardsASceneWithContent) {
    Keep(kToday);
    Start();
    StandInSlotMachineScene();
    const struct {
        int eventBtn;
        bool shown;
        const char* why;
    } cases[] = {
        {0, false, "none offered"},
        {-4, false, "none offered"},
        {1, false, "the slot machine's scene is a stand-in"},
        {2, false, "the number game has no scene"},
        {3, true, "no route: shown, and does nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Fetch(NewsReply("20270315", "n", "0", c.eventBtn));
        EXPECT_EQ(entertain->object()->activeSelf(), c.shown);
        EXPECT_TRUE(Open());
    }
    EXPECT_EQ(entertainText->text, "Guess Number");
    entertain->Press();
    EXPECT_EQ(shell()->nextScene(), "");

    BuildSlotMachineScene();
    Fetch(NewsReply("20270315", "n", "0", 1));
    EXPECT_TRUE(entertain->object()->activeSelf());
    EXPECT_EQ(entertainText->text, "Slot Machine");
    entertain->Press();
    EXPECT_EQ(shell()->nextScene(), "SlotMachine");
}

TEST_F(NewsTest, EachReplyReplacesTheAmusementActionOfTheOneBefore) {
    BuildSlotMachineScene();
    Keep(kToday);
    Start();
    const int listeners = entertain->onClick.listenerCount();
    // The slot machine, then a value without a route: the tap does nothing.
    Fetch(NewsReply("20270315", "n", "0", 1));
    Fetch(NewsReply("20270315", "n", "0", 3));
    EXPECT_EQ(entertain->onClick.listenerCount(), listeners + 1);
    entertain->onClick.Invoke();
    EXPECT_EQ(shell()->nextScene(), "");
    // The slot machine, then the number game: hidden, and no earlier action is left behind.
    Fetch(NewsReply("20270315", "n", "0", 1));
    Fetch(NewsReply("20270315", "n", "0", 2));
    EXPECT_FALSE(entertain->object()->activeSelf());
    EXPECT_EQ(entertain->onClick.listenerCount(), listeners);
    entertain->onClick.Invoke();
    EXPECT_EQ(shell()->nextScene(), "");
}

// --- replies that are no news ---

TEST_F(NewsTest, AnEmptyBodyOpensNothingAndShowsNoPopup) {
    Reply(kNewsPath, "");
    Start();
    Settle();
    EXPECT_EQ(Asked(), 1u);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(content->text, "");
}

TEST_F(NewsTest, HostileRepliesNeitherCrashNorShowWhatTheyCannotBe) {
    Keep(kToday);
    Start();
    // A huge date: eight characters shown, the rest dropped.
    Fetch(NewsReply(std::string(20000, '9'), "long", "0", 0));
    EXPECT_TRUE(Open());
    EXPECT_EQ(Digits(), std::vector<std::string>(8, "9"));
    EXPECT_EQ(content->text, "long");

    // Closed, then replies that cannot be read take the failure path: the page stays closed and
    // the connection popup says the news did not come.
    back->Press();
    stepSeconds(0.4);
    for (const std::string& body :
         {std::string("<html>busy</html>"), std::string("[1,2]"),
          std::string(R"({"NewsContent":5,"NewsDate":20270315,"ExcBtnState":1,"EventBtn":"3"})"),
          NewsReply("1", std::string(NewsManager::kMaxReplyBytes, 'a'), "1", 1)}) {
        SCOPED_TRACE(body.substr(0, 20));
        popups.clear();
        Fetch(body);
        EXPECT_FALSE(Open());
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].name, "PopupConnection");
    }
    EXPECT_TRUE(log().Contains("over the limit"));
}

// --- in the lobby scene ---

TEST_F(NewsTest, TheLobbyHandsItsNewsPageOverAndOpensItOnTheFirstVisitOfTheDay) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    stepSeconds(0.4);
    WatchUIManager* h = hub();
    NewsManager* news = h->newsManager.get();
    EXPECT_EQ(news->canvasGroupNews, h->canvasGroupNews);
    EXPECT_EQ(news->dateNumberParent, h->dateNumberParent);
    EXPECT_EQ(news->btnNews, h->btnNews);
    EXPECT_EQ(news->btnBack, h->btnBackNews);
    EXPECT_EQ(news->btnEvent, h->btnEvent);
    EXPECT_EQ(news->btnEntertain, h->btnEntertain);
    EXPECT_EQ(news->entertainText, h->entertainText);
    EXPECT_EQ(news->textTitle, h->textTitleNews);
    EXPECT_EQ(news->textContent, h->textContentNews);
    EXPECT_EQ(news->canvasGroupEventPage, h->canvasGroupEventMainPage);
    ASSERT_NE(news->canvasGroupEventPage, nullptr);
    EXPECT_EQ(news->_httpConnection, Quorvale::HttpConnection::HttpConnection::instance());

    EXPECT_EQ(Kept(), kToday);
    EXPECT_EQ(h->canvasGroupNews->alpha(), 1.f);
    EXPECT_EQ(h->textContentNews->text, "Spring fair");
    ASSERT_EQ(news->numbers.size(), 8u);
    EXPECT_EQ(news->numbers[7]->text, "5");
    EXPECT_TRUE(h->btnEvent->object()->activeSelf());
    EXPECT_FALSE(h->btnEntertain->object()->activeSelf());

    // The event page asks for the exchange tables of the content's two boards.
    for (const char* id : {"1", "2"}) Reply(std::string("/home/exchange/") + id, R"({"list":[]})");
    Press("WatchCanvas/canvasGroupNews/btnEvent");
    stepSeconds(0.4);
    EXPECT_EQ(h->canvasGroupEventMainPage->alpha(), 1.f);
    EXPECT_TRUE(popups.empty());
}

}  // namespace
