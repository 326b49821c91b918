// The daily announcement of the login scene: the per-day rule kept in "NotOpenAnnc", the request's
// query, the panel that the reply fills, and its close step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "entry/LoginManager.h"
#include "entry/LoginMessage.h"
#include "entry/LoginSceneTest.h"
#include "gameserver/ScriptedReply.h"

namespace {

using qvtools::ScriptedReply;

constexpr int kToday = 20270315;
constexpr const char* kPanel = "LoginCanvas/LoginMessage/";
constexpr const char* kReply =
    R"({"list":[{"content":"Spring fair opens","date":"2027-03-15"},{"content":"later","date":"x"}]})";

class LoginMessageTest : public qvtest::LoginSceneTest {
protected:
    LoginMessageTest() {
        LoginManager::SetDateSource([this] { return date; });
        server().setReply("GET", "/login/annc", ScriptedReply{200, kReply, {}});
    }
    size_t Asked() { return RequestsTo("/login/annc").size(); }
    LoginMessage& panel() { return *manager()->message; }
    // Back to the login scene, as a popup action "1" does.
    void Reenter() {
        int builds = loginBuilds;
        GameLoop::Instance()->ScenceTransform("Login");
        ASSERT_TRUE(stepUntil(
            [&] { return loginBuilds > builds && manager() && manager()->GetIsInitialize(); }, 300));
    }
    bool StepUntilShown() {
        return stepUntil([&] { return panel().object()->activeSelf() && panel().cg->alpha() == 1.f; }, 120);
    }

    engine::DateTime date{2027, 3, 15, 10, 0, 0};
};

TEST_F(LoginMessageTest, ReplyFillsThePanelWithTheFirstEntryAndFadesItIn) {
    Enter();
    ASSERT_TRUE(StepUntilShown());
    EXPECT_EQ(panel().content->text, "Spring fair opens");
    std::string shown;
    for (auto* label : panel().numbers) shown += label->text;
    EXPECT_EQ(shown, "2027-03-15");
    EXPECT_TRUE(panel().cg->blocksRaycasts);
    auto sent = RequestsTo("/login/annc");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/login/annc?lang=en-US");
    EXPECT_EQ(sent[0].header("x-ver"), kVersion);
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
}

TEST_F(LoginMessageTest, DoNotShowTodayHidesItUntilTheNextDay) {
    Enter();
    ASSERT_TRUE(StepUntilShown());
    Press(std::string(kPanel) + "NotOpen");
    Press(std::string(kPanel) + "Close");
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel().cg->alpha(), 0.f);
    EXPECT_EQ(engine::PreferenceStore::GetInt("NotOpenAnnc"), kToday);

    Reenter();
    stepSeconds(1);
    EXPECT_EQ(Asked(), 1u);
    EXPECT_FALSE(panel().object()->activeSelf());

    date = {2027, 3, 16, 0, 0, 1};
    Reenter();
    ASSERT_TRUE(StepUntilShown());
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(LoginMessageTest, ClosingWithTheToggleOffShowsItAgainAtTheNextEntry) {
    Enter();
    ASSERT_TRUE(StepUntilShown());
    Press(std::string(kPanel) + "Close");
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel().cg->alpha(), 0.f);
    EXPECT_FALSE(panel().cg->blocksRaycasts);
    EXPECT_FALSE(engine::PreferenceStore::HasKey("NotOpenAnnc"));
    Reenter();
    EXPECT_TRUE(StepUntilShown());
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(LoginMessageTest, TheAKeyForgetsTheDay) {
    engine::PreferenceStore::SetInt("NotOpenAnnc", kToday);
    Enter();
    stepFrames(10);
    EXPECT_EQ(Asked(), 0u);
    input().InjectKeyDown("A");
    stepFrames(1);
    input().InjectKeyUp("A");
    stepFrames(1);
    EXPECT_FALSE(engine::PreferenceStore::HasKey("NotOpenAnnc"));
    Reenter();
    EXPECT_TRUE(StepUntilShown());
}

class EmptyReplyTest : public LoginMessageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyReplyTest, ShowsNothing) {
    server().setReply("GET", "/login/annc",
                      ScriptedReply{200, GetParam(), {{"Content-Type", "application/json"}}});
    Enter();
    ASSERT_TRUE(stepUntil([&] { return Asked() == 1; }, 60));
    stepSeconds(1);
    EXPECT_FALSE(panel().object()->activeSelf());
    EXPECT_TRUE(popups.empty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, EmptyReplyTest, ::testing::Values("", "{}", R"({"list":[]})"));

TEST_F(LoginMessageTest, FailureShowsThePopupByLevelAndTheSceneWorksOn) {
    server().setReply("GET", "/login/annc",
                      ScriptedReply::ErrorRecord(500, "500", "E-5", "Annc", "Down", "3,2"));
    Enter();
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, "PopupConnection");
    EXPECT_EQ(popups[0].texts[1], "Down");
    EXPECT_FALSE(panel().object()->activeSelf());
}

// The code comes from the language table; it is trimmed and travels percent-encoded.
TEST_F(LoginMessageTest, LanguageCodeIsTrimmedAndEncodedInTheQuery) {
    Enter();
    ASSERT_TRUE(stepUntil([&] { return Asked() == 1; }, 60));
    LanguageManager::Instance()->loadLanguage([](const std::string&) -> std::optional<std::string> {
        return std::string("UserLang: zh TW&x=1 \n");
    });
    Reenter();
    ASSERT_TRUE(stepUntil([&] { return Asked() == 2; }, 60));
    EXPECT_EQ(RequestsTo("/login/annc")[1].target, "/login/annc?lang=zh%20TW%26x%3D1");
    EXPECT_EQ(RequestsTo("/login/annc")[1].query, "lang=zh%20TW%26x%3D1");
}

TEST(AnnouncementQueryTest, EncodesAllButTheUnreservedCharacters) {
    EXPECT_EQ(LoginManager::AnnouncementQuery("en-US"), "?lang=en-US");
    EXPECT_EQ(LoginManager::AnnouncementQuery("  zh-TW\t"), "?lang=zh-TW");
    EXPECT_EQ(LoginManager::AnnouncementQuery("a b&c=d?e#f/g%h"), "?lang=a%20b%26c%3Dd%3Fe%23f%2Fg%25h");
    EXPECT_EQ(LoginManager::AnnouncementQuery("繁"), "?lang=%E7%B9%81");
}

struct DateCase {
    std::string date;
    std::string shown;  // the ten labels, '.' where a label kept its text
};

class SetMessageTest : public qvtest::EngineTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(SetMessageTest, DateFillsAsManyLabelsAsBothHave) {
    LoadEmptyScene();
    engine::Object* o = world().CreateObject("Panel");
    auto* message = o->AddComponent<LoginMessage>();
    message->content = o->AddComponent<engine::Label>();
    for (int i = 0; i < 4; ++i) {
        auto* label = world().CreateObject("N" + std::to_string(i), o)->AddComponent<engine::Label>();
        label->text = ".";
        message->numbers.push_back(label);
    }
    message->SetMessage("hello", GetParam().date);
    EXPECT_EQ(message->content->text, "hello");
    std::string shown;
    for (auto* label : message->numbers) shown += label->text;
    EXPECT_EQ(shown, GetParam().shown);
}

class LoginMessageTextTest : public qvtest::EngineTest {};

TEST_F(LoginMessageTextTest, LongTextIsCutOnACharacterBoundary) {
    LoadEmptyScene();
    engine::Object* o = world().CreateObject("Panel");
    auto* message = o->AddComponent<LoginMessage>();
    message->content = o->AddComponent<engine::Label>();
    std::string text = "a";
    while (text.size() < LoginMessage::kMaxContentBytes + 10) text += "繁";
    message->SetMessage(text, "");
    EXPECT_LE(message->content->text.size(), LoginMessage::kMaxContentBytes);
    EXPECT_GT(message->content->text.size(), LoginMessage::kMaxContentBytes - 3);
    EXPECT_EQ((message->content->text.size() - 1) % 3, 0u);  // whole characters after the "a"
}

INSTANTIATE_TEST_SUITE_P(Dates, SetMessageTest,
                         ::testing::Values(DateCase{"20270315", "2027"}, DateCase{"12", "12.."},
                                           DateCase{"", "...."}));

}  // namespace
