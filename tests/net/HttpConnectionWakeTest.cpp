#include <gtest/gtest.h>

#include <string>

#include "data/lang/LanguageManager.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/platform/Application.h"
#include "net/http/HttpConnection.h"
#include "support/EngineTest.h"

using Quorvale::HttpConnection::HttpConnection;

namespace {

class HttpConnectionWakeTest : public qvtest::EngineTest {
protected:
    HttpConnectionWakeTest() { LoadEmptyScene(); }

    void SaveChoice(const std::string& code) {
        UserLangData data;
        data.userLang = code;
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", data).Save();
    }
    void LoadLanguageTable() {
        world().CreateObject("LanguageManager")->AddComponent<LanguageManager>()->loadLanguage();
    }
    HttpConnection* Wake(const std::string& name = "HttpConnection") {
        return world().CreateObject(name)->AddComponent<HttpConnection>();
    }
};

TEST_F(HttpConnectionWakeTest, SavedLanguageLocalisesTheConnectionTexts) {
    SaveChoice("2");
    LoadLanguageTable();
    HttpConnection* http = Wake();
    EXPECT_EQ(http->user_lang, "2");
    EXPECT_EQ(http->TipTitle, "提示");
    EXPECT_EQ(http->ErrorConnection1, "無法連線至伺服器");
    EXPECT_EQ(http->ErrorConnection3, "並查看官網的公告與常見問題");

    // The client's own record carries them.
    engine::Application::Current().internetReachability = engine::NetworkReachability::NotReachable;
    Message_JsonBundle got;
    http->SendData("https://127.0.0.1:1", "/ping", Quorvale::HttpConnection::HttpMethod::GET, nullptr,
                   [&](const Message_JsonBundle& e) { got = e; });
    EXPECT_EQ(got.Title, "提示");
    EXPECT_EQ(got.Memo, "無法連線至伺服器\n請檢查您的網路\n並查看官網的公告與常見問題");
    EXPECT_EQ(got.Err, "E-000-01-10");
}

TEST_F(HttpConnectionWakeTest, WithoutAChoiceFileTheTextsStayEnglish) {
    HttpConnection* http = Wake();
    EXPECT_EQ(http->user_lang, "");
    EXPECT_FALSE(http->userLangData());
    EXPECT_EQ(http->TipTitle, "Tip");
    EXPECT_EQ(http->ErrorConnection2, "Please check your network");
}

TEST_F(HttpConnectionWakeTest, LastToWakeIsTheInstanceAndItSurvivesSceneLoads) {
    EXPECT_EQ(HttpConnection::instance(), nullptr);
    auto* inactive = world().CreateObject("Later");
    inactive->SetActive(false);
    auto* later = inactive->AddComponent<HttpConnection>();
    HttpConnection* first = Wake("First");
    EXPECT_EQ(HttpConnection::instance(), first);
    inactive->SetActive(true);
    EXPECT_EQ(HttpConnection::instance(), later);

    world().scenes().Register("Other", 1, [](engine::World&) {});
    world().scenes().LoadScene(1);
    stepFrames(2);
    EXPECT_EQ(HttpConnection::instance(), later);
    EXPECT_NE(world().Find("First"), nullptr);
}

}  // namespace
