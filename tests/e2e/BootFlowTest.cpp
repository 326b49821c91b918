// The boot scene against the local game server, on the virtual clock: splash, version check and
// its outcomes, and what the server received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ServerOverride.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/platform/Application.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDriver.h"
#include "entry/InitGameManager.h"
#include "gameserver/GameHandlers.h"
#include "scenes/GameScenes.h"
#include "shell/loop/GameLoop.h"
#include "support/HttpTest.h"

namespace {

using qvtools::GameHandlers;
using qvtools::ScriptedReply;

// The expected links and message are repeated here as literals, so a change to the boot
// configuration has to be made in both places or the update tests fail.
constexpr const char* kStoreUrl = "market://details?id=com.quorvale.pets";  // content/entry/BootConfig.json
constexpr const char* kDownloadUrl = "https://dl.quorvale.example/quorvale-pets.apk";
// The tests compare this with the popup's memo as a whole string, so the full-width comma, the
// line break and the space after it all count.
constexpr const char* kUpdateMessage = "New Version，\n update the version on the official website?";

// A copy of a popup's name and texts as they were when it was shown, so a test can still check
// them after the popup has closed or changed.
struct ShownPopup {
    std::string name;
    std::vector<std::string> texts;
};

// Shared fixture: it registers the scenes, points the world at the local server and records
// popups. A test scripts the server's answer first, then calls Boot, then steps frames until the
// outcome it expects.
class BootFlowTest : public qvtest::HttpTest {
protected:
    // All of this is set up before Boot loads a scene, so the first request already goes to the
    // local server and the first popup is already recorded.
    BootFlowTest() : HttpTest(false) {
        GameScenes::RegisterAll(world());
        ServerOverride::Install(world(), server().baseUrl());
        // Nothing in the fixture takes entries out again, so an empty list means no popup was
        // shown at all, and a popup shown a second time makes the size 2.
        world().Service<engine::PopupFacility>().onShown.AddListener([this](engine::Popup& p) {
            ShownPopup shown{p.templateName(), {}};
            // Slot order is what the tests rely on: title, memo, code, then one caption per
            // button. A two-button popup therefore gives five texts, with the first caption at
            // index 3.
            for (size_t i = 0; i < p.textSlotCount(); ++i) shown.texts.push_back(p.text(i));
            popups.push_back(shown);
        });
        driver = std::make_unique<engine::UiDriver>(world());
        // The login scene's announcement stays out of the boot's popups.
        server().setReply("GET", "/login/annc", ScriptedReply{200, R"({"list":[]})", {}});
    }

    // The client here is 2.3.4. Latest 3.0.0 with minimum 1.0.0 makes the update optional, because
    // the client is still above the minimum; minimum 3.0.0 makes it forced; the client's own
    // version for both means no update.
    void SetVersions(const std::string& latest, const std::string& minimum) {
        server().patchState({{"version", GameHandlers::VersionState(latest, minimum)}});
    }
    // Call it before Boot, as the tests do, so that the saved choice is there when the boot scene
    // builds its texts. Code "2" gives the Chinese texts expected below.
    void SaveLanguage(const std::string& code) {
        UserLangData data;
        data.userLang = code;
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", data).Save();
    }
    // The one frame after the load matters: tests use manager() straight after Boot, and the
    // component has to exist by then.
    void Boot() {
        world().scenes().LoadScene(0);
        stepFrames(1);
    }
    std::string scene() { return world().scenes().activeScene().name; }
    // Returns false when the frames run out before the scene is active, so callers wrap it in an
    // ASSERT or EXPECT.
    bool StepUntilScene(const std::string& name, int maxFrames = 300) {
        return stepUntil([&] { return scene() == name; }, maxFrames);
    }
    // Looks the component up anew on each call instead of keeping a pointer, since the boot scene
    // and its manager give way to the login scene.
    InitGameManager* manager() { return world().FindFirstComponent<InitGameManager>(); }
    // A failed ASSERT returns from this helper alone: the test is marked as failed, but its body
    // runs on. After a good press, up to 60 frames are stepped until the driver is idle, and that
    // time counts towards any delay the press started.
    void Press(const std::string& path) {
        auto result = driver->Press(path);
        ASSERT_TRUE(result) << result.error;
        stepUntil([&] { return !driver->busy(); }, 60);
    }
    // The one request the boot made: the version check, before login (whose scene asks for the
    // announcement when it begins).
    void ExpectOneVersionRequest() {
        // Works on its own copy of the recorded list, so dropping the announcement requests leaves
        // the server's record as it was. The size is asserted before requests[0] is read.
        auto requests = server().requests();
        std::erase_if(requests, [](const qvtools::RecordedRequest& r) { return r.path == "/login/annc"; });
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, "/login/ver");
        // The count is checked as well as the value, so a header sent twice fails even if both
        // copies are right.
        EXPECT_EQ(requests[0].headerCount("x-ver"), 1u);
        EXPECT_EQ(requests[0].header("x-ver"), kVersion);
        // Nobody has logged in at this point, so the request must carry no credentials.
        EXPECT_FALSE(requests[0].hasHeader("Authorization"));
    }

    std::vector<ShownPopup> popups;
    // Built on the base class's world. Derived members are destroyed before the base, so the
    // driver goes first.
    std::unique_ptr<engine::UiDriver> driver;
};

TEST_F(BootFlowTest, CurrentVersionShowsTheSplashThenAsksOnceAndGoesToLogin) {
    SetVersions(kVersion, kVersion);
    Boot();
    ASSERT_NE(manager(), nullptr);
    ASSERT_NE(GameLoop::Instance(), nullptr);  // woken by the boot manager
    ASSERT_NE(Http::instance(), nullptr);
    EXPECT_EQ(manager()->VersionText->text, "v2.3.4");
    EXPECT_EQ(manager()->InitLoadingAction->text, "Initializing");
    EXPECT_TRUE(manager()->BlackFade_CG->blocksRaycasts);

    // Nothing is asked during the 2 s splash.
    stepSeconds(1.9);
    // At 1.9 s the splash has 0.1 s left: the black cover must still be partly visible and the
    // server must have heard nothing.
    EXPECT_EQ(server().requestCount(), 0u);
    EXPECT_GT(manager()->BlackFade_CG->alpha(), 0.f);
    // Once the request has arrived the cover must be fully gone and let input through, which
    // proves that the check starts after the fade and not during it.
    ASSERT_TRUE(stepUntilReceived(1));
    EXPECT_EQ(manager()->InitLoadingAction->text, "Check Version");
    EXPECT_FLOAT_EQ(manager()->BlackFade_CG->alpha(), 0.f);
    EXPECT_FALSE(manager()->BlackFade_CG->blocksRaycasts);

    ASSERT_TRUE(StepUntilScene("01.SceneLogin"));
    // The loaded scene and the state controller are tracked separately, so both have to have
    // reached login.
    EXPECT_EQ(GameLoop::Instance()->sceneStateController()->NowSceneStateType(), SceneStateType::LoginState);
    EXPECT_TRUE(popups.empty());
    ExpectOneVersionRequest();
}

// The parameter is the raw reply body, sent with status 200 in place of the server's own version
// answer.
class NoNewVersionTest : public BootFlowTest, public ::testing::WithParamInterface<const char*> {};

// IsNewVer false, or missing, leads to login whatever else the reply holds.
TEST_P(NoNewVersionTest, GoesToLogin) {
    server().setReply("GET", "/login/ver", ScriptedReply{200, GetParam(), {}});
    Boot();
    EXPECT_TRUE(StepUntilScene("01.SceneLogin", 200));
    EXPECT_TRUE(popups.empty());
    ExpectOneVersionRequest();
}

// The flag decides, not the version text: the last body names 9.9.9 and still leads to login. Its
// unknown keys must not upset the parsing, and the first body shows that a force flag alone does
// nothing.
INSTANTIATE_TEST_SUITE_P(Replies, NoNewVersionTest,
                         ::testing::Values(R"({"IsNewVer":false,"IsForceUpdate":true})", "{}",
                                           R"({"Ver":"9.9.9","IsNewVer":false,"Extra":[1,2],"Other":"x"})"));

// The expected links are a list so that a channel without a link can be written as an empty one.
struct ForcedCase {
    InitGameManager::Platform platform;
    std::vector<std::string> opened;
};

class ForcedUpdateTest : public BootFlowTest, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedUpdateTest, OnlyButtonOpensTheChannelsLinkAndQuitsOneSecondLater) {
    SetVersions("3.0.0", "3.0.0");
    Boot();
    // Set after Boot because the manager does not exist earlier, and before the button is pressed,
    // which is when the link is opened.
    manager()->_platform = GetParam().platform;
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupError");
    // Title, memo, code; the button keeps the template's caption.
    EXPECT_EQ(popups[0].texts, (std::vector<std::string>{"Tip", kUpdateMessage, "", "Confirm"}));

    stepSeconds(5);
    EXPECT_EQ(scene(), GameScenes::kBootSceneName);  // the boot scene stays
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());

    Press("Popups/PopupError/Panel/Button0");
    // Compares the whole list, so a second link or a link for another channel fails too.
    EXPECT_EQ(engine::Application::OpenedUrls(), GetParam().opened);
    // 0.9 s after the press no quit may be requested yet, and at most 10 more frames may pass
    // before the world stops. Together the two checks enclose the one-second delay.
    stepSeconds(0.9);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ASSERT_TRUE(stepUntil([&] { return world().stopped(); }, 10));
    ExpectOneVersionRequest();
}

// The last row casts 7 to the enum and expects no link at all, while the popup and the delayed
// quit stay the same as for the other channels.
INSTANTIATE_TEST_SUITE_P(Channels, ForcedUpdateTest,
                         ::testing::Values(ForcedCase{InitGameManager::Platform::Android, {kStoreUrl}},
                                           ForcedCase{InitGameManager::Platform::蒲公英, {kDownloadUrl}},
                                           ForcedCase{static_cast<InitGameManager::Platform>(7), {}}));

TEST_F(BootFlowTest, OptionalUpdateAsksWhileLoginOpensAndYesQuitsFromTheLoginScene) {
    SetVersions("3.0.0", "1.0.0");
    Boot();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupConnection");
    EXPECT_EQ(popups[0].texts, (std::vector<std::string>{"Tip", kUpdateMessage, "", "Yes", "No"}));
    // The move to login was asked for right after the popup.
    EXPECT_EQ(GameLoop::Instance()->nextScene(), "Login");

    ASSERT_TRUE(StepUntilScene("01.SceneLogin"));
    stepFrames(2);
    ASSERT_NE(driver->Find("Popups/PopupConnection"), nullptr);  // the popup outlived the boot scene
    Press("Popups/PopupConnection/Panel/Button0");
    // No platform is set in this test, so the store link is what the manager's default setting
    // gives.
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{kStoreUrl});
    stepSeconds(0.9);
    EXPECT_FALSE(world().stopped());
    ASSERT_TRUE(stepUntil([&] { return world().stopped(); }, 10));
    ExpectOneVersionRequest();
}

TEST_F(BootFlowTest, OptionalUpdateNoOnlyClosesThePopup) {
    SetVersions("3.0.0", "1.0.0");
    Boot();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    // Captions and buttons run in the same order: "Yes" is Button0 and "No" is Button1.
    Press("Popups/PopupConnection/Panel/Button1");
    stepFrames(15);
    EXPECT_EQ(driver->Find("Popups/PopupConnection"), nullptr);
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
    // Two seconds is longer than the one-second quit delay after "Yes", so a quit started by
    // mistake would show up here.
    stepSeconds(2);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(BootFlowTest, SavedLanguageTranslatesTheUpdatePrompt) {
    SaveLanguage("2");
    SetVersions("3.0.0", "1.0.0");
    Boot();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    EXPECT_EQ(popups[0].texts,
              (std::vector<std::string>{"提示", "有新版本，是否前往官網更新版本？", "", "是", "否"}));
}

// The forced update sets no caption: its one button reads the shell's confirm text.
TEST_F(BootFlowTest, SavedLanguageCaptionsTheForcedUpdateButton) {
    SaveLanguage("2");
    SetVersions("3.0.0", "3.0.0");
    Boot();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts,
              (std::vector<std::string>{"提示", "有新版本，是否前往官網更新版本？", "", "確認"}));
}

// One scripted failure and the popup it must produce. The name becomes the test's suffix, so it
// must be unique and made of letters, digits or underscores.
struct FailureCase {
    const char* name;
    ScriptedReply reply;
    // When true, the route sends garbage in place of a scripted reply, and the reply field is not
    // used.
    bool garbage;
    std::vector<std::string> texts;  // title, memo, code, first caption
};

class VersionFailureTest : public BootFlowTest, public ::testing::WithParamInterface<FailureCase> {};

// The error popup is "PopupError" whatever the record's Level; the boot scene stays and nothing
// asks again.
TEST_P(VersionFailureTest, ShowsTheErrorPopupAndStaysInTheBootScene) {
    const FailureCase& c = GetParam();
    if (c.garbage) {
        server().garbage("GET", "/login/ver");
    } else {
        server().setReply("GET", "/login/ver", c.reply);
    }
    Boot();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts, c.texts);
    stepSeconds(5);
    EXPECT_EQ(scene(), GameScenes::kBootSceneName);
    // Still one popup after five seconds: the failure is reported once, and a new attempt waits
    // for the button.
    EXPECT_EQ(popups.size(), 1u);
    ExpectOneVersionRequest();
}

// The client's own memo, expected together with "Tip" and E-000-01-1 when the reply holds no
// usable record. The ServerRecord row expects the server's title, memo and code in their place.
const std::string kOwnMemo =
    "Unable to connect to server\nPlease check your network\nand check the announcement and QA on the "
    "official website";

INSTANTIATE_TEST_SUITE_P(
    Replies, VersionFailureTest,
    ::testing::Values(FailureCase{"ServerRecord",
                                  ScriptedReply::ErrorRecord(503, "503", "E-100-01", "Closed",
                                                             "Maintenance until noon", "2"),
                                  false,
                                  {"Closed", "Maintenance until noon", "E-100-01", "Retry"}},
                      FailureCase{
                          "HtmlPage",
                          ScriptedReply{502, "<html>bad gateway</html>", {{"Content-Type", "text/html"}}},
                          false,
                          {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      // A 200 that is not a version record fails like a reply without a record.
                      FailureCase{"NotJson",
                                  ScriptedReply{200, "version 3", {{"Content-Type", "text/plain"}}},
                                  false,
                                  {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      FailureCase{"Garbage", {}, true, {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      // A flag the server sent as anything but true or false would read as "current".
                      FailureCase{"ForceFlagAsText",
                                  ScriptedReply{200, R"({"IsNewVer":true,"IsForceUpdate":"true"})", {}},
                                  false,
                                  {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      FailureCase{"ForceFlagAsNumber",
                                  ScriptedReply{200, R"({"IsNewVer":true,"IsForceUpdate":1})", {}},
                                  false,
                                  {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      FailureCase{"ForceFlagAsObject",
                                  ScriptedReply{200, R"({"IsNewVer":true,"IsForceUpdate":{}})", {}},
                                  false,
                                  {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      FailureCase{"NewFlagAsText",
                                  ScriptedReply{200, R"({"Ver":"9.9.9","IsNewVer":"yes"})", {}},
                                  false,
                                  {"Tip", kOwnMemo, "E-000-01-1", "Retry"}},
                      FailureCase{"NewFlagNull",
                                  ScriptedReply{200, R"({"IsNewVer":null,"IsForceUpdate":true})", {}},
                                  false,
                                  {"Tip", kOwnMemo, "E-000-01-1", "Retry"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Costs the client's 15 s time-out in wall time (the peer holds the request).
TEST_F(BootFlowTest, SilentServerTimesOutIntoTheConnectionPopupWhosePingAsksAgain) {
    server().hang("GET", "/login/ver");
    Boot();
    // The label changes to "Check Version" as the request goes out, so it marks the start of the
    // measured wait.
    ASSERT_TRUE(stepUntil([&] { return manager()->InitLoadingAction->text == "Check Version"; }, 200));
    int64_t asked = world().clock().unscaledTimeNs();  // the frame the request went out
    // The limit of 600 frames has to cover more than the client's time-out on the virtual clock,
    // or the wait would end before the popup appears.
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 30 * 20));
    // A lower bound: a popup that came sooner would mean some other failure than the time-out.
    EXPECT_GE(world().clock().unscaledTimeNs() - asked, engine::Clock::SecondsToNs(Http::kTimeoutSeconds));
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts, (std::vector<std::string>{"Tip", kOwnMemo, "E-000-01-1", "Retry"}));
    EXPECT_EQ(scene(), GameScenes::kBootSceneName);
    ExpectOneVersionRequest();

    // Level "3,2" on a one-button popup: the button asks for the version again, and the game
    // goes on once the server answers.
    server().clearRoutes();
    Press("Popups/PopupError/Panel/Button0");
    // The count includes the request that timed out, so 2 means that the button sent exactly one
    // more by then, found at index 1.
    ASSERT_TRUE(stepUntilReceived(2));
    auto requests = server().requests();
    EXPECT_EQ(requests[1].target, "/login/ver");
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
}

TEST_F(BootFlowTest, FailedVersionCheckRetriesFromItsButtonUntilItGoesThrough) {
    server().setReply("GET", "/login/ver",
                      ScriptedReply{502, "<html>bad gateway</html>", {{"Content-Type", "text/html"}}});
    Boot();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 200));
    // Still failing: the retry shows the popup again, with the retry on its button.
    Press("Popups/PopupError/Panel/Button0");
    // The first popup stays in the record after it closes, so the repeated one brings the size to
    // 2 and is read at index 1.
    ASSERT_TRUE(stepUntil([&] { return popups.size() == 2; }, 200));
    EXPECT_EQ(popups[1].name, "PopupError");
    EXPECT_EQ(scene(), GameScenes::kBootSceneName);
    // Removes the scripted 502, so the server's own version answer lets the next retry through.
    // The fixture's announcement reply goes with it, which is why popups are not checked after
    // this.
    server().clearRoutes();
    Press("Popups/PopupError/Panel/Button0");
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
    auto requests = server().requests();
    std::erase_if(requests, [](const qvtools::RecordedRequest& r) { return r.path == "/login/annc"; });
    // Three requests: the boot's own, the retry that failed again and the retry that succeeded.
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) EXPECT_EQ(r.target, "/login/ver");
}

}  // namespace
