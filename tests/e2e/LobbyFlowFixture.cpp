/*
 * Takes the client from its boot scene into the main lobby by stepping frames and pressing
 * buttons, while the local server answers its requests. ToRoleSelection comes first, then
 * EnterLobby, then AwaitLobbyReplies for a test that needs the fetched data. The helpers fail
 * through fatal gtest assertions, which return only from the helper itself, so a caller wraps them
 * in ASSERT_NO_FATAL_FAILURE to stop as well. The popup list fills from construction on.
 */
#include "e2e/LobbyFlowFixture.h"

#include <nlohmann/json.hpp>

#include "app/ServerOverride.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "entry/LoginManager.h"
#include "entry/SelectPlayerManager.h"
#include "gameserver/GameHandlers.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/NewsDate.h"
#include "lobby/WatchUIManager.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"

namespace qvtest {

LobbyFlowFixture::LobbyFlowFixture() : HttpTest(false) {
    Quorvale::Infoinspector::Reset();
    GameScenes::RegisterAll(world());
    ServerOverride::Install(world(), server().baseUrl());
    server().patchState({{"version", qvtools::GameHandlers::VersionState(kVersion, kVersion)}});
    world().Service<engine::PopupFacility>().onShown.AddListener([this](engine::Popup& p) {
        Shown s{p.templateName(), {}};
        for (size_t i = 0; i < p.textSlotCount(); ++i) s.texts.push_back(p.text(i));
        popups.push_back(std::move(s));
    });
    driver = std::make_unique<engine::UiDriver>(world());
}

LobbyFlowFixture::~LobbyFlowFixture() {
    driver.reset();
    // The token, the player data and the tables are static: left as they are, the next test in
    // this process would start with this player's login.
    TCPconnection::Token.clear();
    Quorvale::Infoinspector::Reset();
    Quorvale::DataBaseManager::ResetStatics();
}

std::string LobbyFlowFixture::scene() { return world().scenes().activeScene().name; }

bool LobbyFlowFixture::StepUntilScene(const std::string& name, int maxFrames) {
    return stepUntil([&] { return scene() == name; }, maxFrames);
}

// This and the two lookups below search the world on each call and give null while it has no such
// component, so the waits test for null first.
Quorvale::MainLobbyManager* LobbyFlowFixture::lobby() {
    return world().FindFirstComponent<Quorvale::MainLobbyManager>();
}

WatchUIManager* LobbyFlowFixture::hub() { return world().FindFirstComponent<WatchUIManager>(); }

SelectPlayerManager* LobbyFlowFixture::selection() {
    return world().FindFirstComponent<SelectPlayerManager>();
}

void LobbyFlowFixture::SeenNewsOn(const engine::DateTime& day) {
    LoginManager::SetDateSource([day] { return day; });
    NewsDate seen;
    // The day as one number, year first: 15 March 2027 becomes 20270000 + 300 + 15 = 20270315.
    seen.data = day.year * 10000 + day.month * 100 + day.day;
    QZV_Script::QZVJsonManager<NewsDate>("Scripts/00.Core/JsonData", "News", seen).Save();
}

void LobbyFlowFixture::ToRoleSelection(const std::string& device, const std::string& language) {
    world().scenes().LoadScene(0);
    stepFrames(1);
    ASSERT_TRUE(StepUntilScene("01.SceneLogin"));
    UserLangData lang;
    lang.userLang = language;
    QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
    world()
        .CreateObject("DataBaseManager", GameLoop::Instance()->object())
        ->AddComponent<Quorvale::DataBaseManager>();
    AssetBundleManager::instance()->framesUntilDone = 2;  // no bundles are packed for these scenes
    const nlohmann::json guest{{"Device", device}};
    ASSERT_NO_FATAL_FAILURE(Post("/login/guest", guest.dump(), ""));
    // Post has asserted that a reply came without an error, so the last body is the guest login's.
    // The role request below needs this token.
    TCPconnection::Token = nlohmann::json::parse(bodies.back()).at("Token").get<std::string>();
    ASSERT_NO_FATAL_FAILURE(Post("/login/create/role", R"({"RID":0,"Name":"Mira"})", TCPconnection::Token));
    GameLoop::Instance()->ScenceTransform("SelectPlayer");
    ASSERT_TRUE(StepUntilScene("02.SceneSelectPlayer"));
    // The scene's name is active before its manager has finished initialising, so the two are
    // awaited separately.
    ASSERT_TRUE(stepUntil([&] { return selection() != nullptr && selection()->GetIsInitialize(); }, 300));
    ASSERT_EQ(PopupNames(), std::vector<std::string>{});
    server().clearRequests();
}

void LobbyFlowFixture::EnterLobby() {
    ASSERT_NO_FATAL_FAILURE(Press("SelectPlayerCanvas/Select/btn_Select"));
    ASSERT_NO_FATAL_FAILURE(AwaitLobby());
}

void LobbyFlowFixture::AwaitLobby() {
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
    ASSERT_TRUE(stepUntil([&] { return lobby() != nullptr && lobby()->GetIsInitialize(); }, 300));
}

void LobbyFlowFixture::AwaitLobbyReplies(int maxFrames) {
    // Idle alone would also hold before the lobby had sent its first request; the pet bag shows
    // that the replies got through.
    ASSERT_TRUE(stepUntil([&] { return hub() != nullptr && hub()->_petBackageManager != nullptr && Idle(); },
                          maxFrames));
}

void LobbyFlowFixture::Post(const std::string& api, const std::string& body, const std::string& token) {
    size_t before = bodies.size();
    Http::Header header;
    if (!token.empty()) header.push_back({"Authorization", token});
    Http::instance()->SendData(Http::instance()->Url_Server, api, Quorvale::HttpConnection::HttpMethod::POST,
                               ok(), fail(), Http::Body(body.begin(), body.end()), header);
    // Earlier replies stay in `bodies`, so a new one shows as growth. Errors are not cleared here:
    // one left from an earlier call ends the wait at once and fails the next line.
    ASSERT_TRUE(stepUntil([&] { return bodies.size() > before || !errors.empty(); }, 300)) << api;
    ASSERT_TRUE(errors.empty()) << api << ": " << errors[0].Err;
}

bool LobbyFlowFixture::Idle() { return Http::instance()->apiList().empty(); }

void LobbyFlowFixture::Press(const std::string& path) {
    // One attempt, with no waiting: the button must already take presses.
    auto r = driver->Press(path);
    ASSERT_TRUE(r.ok) << path << ": " << r.error;
}

std::vector<std::string> LobbyFlowFixture::PopupNames() const {
    std::vector<std::string> names;
    for (const auto& p : popups) names.push_back(p.name);
    return names;
}

}  // namespace qvtest
