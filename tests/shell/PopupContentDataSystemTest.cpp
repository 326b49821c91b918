/*
 * Follows an error record to a popup and on to what its buttons do. The record's Level picks the
 * popup template and the button callbacks, GetError joins texts, captions and callbacks into the
 * content, and GameLoop::ShowPopupMessage shows it. The Level and ping tests run on a booted shell
 * with a scripted server. The caption tests build PopupContentDataSystem alone, and there the
 * order matters: the language has to be saved before the object is built.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "data/prefs/QZVJsonFile.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/platform/Application.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "support/BootShellTest.h"
#include "support/EngineTest.h"

using qvtools::RouteFault;
using qvtools::RouteScript;

namespace {

constexpr const char* kFolder = "Scripts/00.Core/JsonData";
constexpr const char* kConnectionMemo =
    "Unable to connect to server\nPlease check your network\nand check the announcement and QA on the "
    "official website";

// What a press must lead to: nothing, the login scene, the end of the application or a GET of
// /ping. The test body switches on it.
enum class Effect { None, Login, Quit, Ping };

const char* EffectName(Effect e) {
    switch (e) {
        case Effect::None:
            return "none";
        case Effect::Login:
            return "login";
        case Effect::Quit:
            return "quit";
        case Effect::Ping:
            return "ping";
    }
    return "?";
}

// One button of the popup that a screen shows for an error with this Level.
struct ButtonCase {
    std::optional<std::string> level;  // none: the screen builds the actions from an absent Level
    // Expected from PopupNameFor. The cases whose Level holds a comma expect PopupConnection, even
    // " 1,2 ", for which no callback is built.
    const char* popup;
    size_t actions;  // callbacks built for the Level
    size_t button;   // the button pressed
    Effect effect;
};

// Test names may hold only letters, digits and underscores and must be unique in the suite. Other
// characters become underscores, so "3,2" with button 1 and Quit gives Level_3_2_button1_quit; the
// button and effect keep cases with the same Level apart.
std::string CaseName(const ::testing::TestParamInfo<ButtonCase>& info) {
    std::string level = info.param.level ? *info.param.level : "absent";
    std::string name = "Level_";
    // The cast is needed because isalnum is undefined for a negative char value.
    for (char c : level) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (level.empty()) name += "empty";
    name += "_button" + std::to_string(info.param.button) + "_" + EffectName(info.param.effect);
    return name;
}

class LevelButtonTest : public qvtest::BootShellTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelButtonTest, PopupNameCaptionsAndWhatTheButtonDoes) {
    const ButtonCase& c = GetParam();
    Boot();
    // The ping case expects this value back in the Authorization header.
    TCPconnection::Token = "token-7";
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    ASSERT_NE(popups, nullptr);
    // Counts callbacks, not buttons: "0,2" builds one callback for a popup with two buttons.
    EXPECT_EQ(popups->SetContentDataAction(c.level).size(), c.actions);

    // The record's Level is a plain string, so an absent one becomes "" here and PopupNameFor sees
    // an empty Level.
    Message_JsonBundle error{"500", "E-000-01-13", "Tip", "Something failed", c.level.value_or("")};
    std::string name = PopupContentDataSystem::PopupNameFor(error.Level);
    EXPECT_EQ(name, c.popup);
    // The shorter form builds the callbacks from the record's Level, the other takes a ready list.
    // The absent case needs the second form, since the record could only pass on "" and not
    // nullopt.
    engine::PopupContent content =
        c.level ? popups->GetError(error, "Retry", "Cancel")
                : popups->GetError(error, popups->SetContentDataAction(std::nullopt), "Retry", "Cancel");
    GameLoop::ShowPopupMessage(name, content);
    engine::Popup* shown = topPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->templateName(), c.popup);
    // Slots 0 to 2 hold Title, Memo and Err, slots 3 and 4 the captions. The code "500" is in none
    // of them.
    EXPECT_EQ(shown->text(0), "Tip");
    EXPECT_EQ(shown->text(1), "Something failed");
    EXPECT_EQ(shown->text(2), "E-000-01-13");
    EXPECT_EQ(shown->text(3), "Retry");
    // PopupError has a single button, so its second caption is not looked for.
    if (shown->buttonCount() > 1) {
        EXPECT_EQ(shown->text(4), "Cancel");
    }

    stepFrames(10);  // the show animation ends
    // Taken before the press, so the None case can tell whether the active scene changed.
    int scene = world().scenes().activeScene().handle;
    Press(std::string("Popups/") + c.popup + "/Panel/Button" + std::to_string(c.button));
    // The popup closes on a press whatever the effect, even for a button without a callback, such
    // as button 1 of "0,2".
    EXPECT_FALSE(shown->isShown());

    switch (c.effect) {
        case Effect::None:
            // Thirty frames give a late request, scene change or second popup time to appear
            // before the checks.
            stepFrames(30);
            EXPECT_EQ(server().requestCount(), 0u);
            EXPECT_FALSE(engine::Application::IsQuitRequested());
            EXPECT_EQ(world().scenes().activeScene().handle, scene);
            EXPECT_EQ(topPopup(), nullptr);
            break;
        case Effect::Quit:
            EXPECT_TRUE(engine::Application::IsQuitRequested());
            EXPECT_TRUE(world().stopped());
            // Quitting logs the token out; nothing else goes to the server.
            for (const auto& request : server().requests()) EXPECT_EQ(request.path, "/logout");
            break;
        case Effect::Login: {
            auto* machine = shell()->sceneStateController();
            // The way to the login leads through the loading scene, so that one is awaited first;
            // a jump straight to the login would fail here.
            ASSERT_TRUE(
                stepUntil([&] { return world().scenes().activeScene().name == "90.SceneLoadingPage"; }, 60));
            // The scene's name alone is not enough: the state machine must have reached LoginState
            // and run its begin as well.
            ASSERT_TRUE(stepUntil(
                [&] {
                    return world().scenes().activeScene().name == "01.SceneLogin" &&
                           machine->NowSceneStateType() == SceneStateType::LoginState && machine->runBegin();
                },
                300));
            EXPECT_FALSE(engine::Application::IsQuitRequested());
            break;
        }
        case Effect::Ping: {
            ASSERT_TRUE(stepUntilReceived(1));
            auto request = server().lastRequest();
            ASSERT_TRUE(request.has_value());
            EXPECT_EQ(request->method, "GET");
            EXPECT_EQ(request->path, "/ping");
            EXPECT_EQ(request->header("Authorization"), "token-7");
            stepFrames(10);  // the reply is ignored
            EXPECT_EQ(topPopup(), nullptr);
            // Counted again after ten more frames, so a repeated ping would be noticed.
            EXPECT_EQ(server().requestCount(), 1u);
            break;
        }
    }
}

// The fields are Level, popup, callbacks built, button pressed and effect. Part "1" stands for
// login, "2" for quit and "3" for ping, and each of these adds one callback in the order written:
// "3,2" puts ping on button 0 and quit on button 1.
INSTANTIATE_TEST_SUITE_P(Levels, LevelButtonTest,
                         ::testing::Values(ButtonCase{"1", "PopupError", 1, 0, Effect::Login},
                                           ButtonCase{"2", "PopupError", 1, 0, Effect::Quit},
                                           ButtonCase{"3", "PopupError", 1, 0, Effect::Ping},
                                           ButtonCase{"1,2", "PopupConnection", 2, 0, Effect::Login},
                                           ButtonCase{"1,2", "PopupConnection", 2, 1, Effect::Quit},
                                           ButtonCase{"3,2", "PopupConnection", 2, 0, Effect::Ping},
                                           ButtonCase{"3,2", "PopupConnection", 2, 1, Effect::Quit},
                                           // "0" adds nothing, so quitting moves up to the first button.
                                           ButtonCase{"0,2", "PopupConnection", 1, 0, Effect::Quit},
                                           ButtonCase{"0,2", "PopupConnection", 1, 1, Effect::None},
                                           ButtonCase{"", "PopupError", 0, 0, Effect::None},
                                           ButtonCase{std::nullopt, "PopupError", 0, 0, Effect::None},
                                           ButtonCase{"0", "PopupError", 0, 0, Effect::None},
                                           // Parts are compared exactly: no trimming, no numbers.
                                           ButtonCase{"9", "PopupError", 0, 0, Effect::None},
                                           ButtonCase{" 1,2 ", "PopupConnection", 0, 0, Effect::None},
                                           ButtonCase{"01", "PopupError", 0, 0, Effect::None}),
                         CaseName);

class PingTest : public qvtest::BootShellTest {};

TEST_F(PingTest, FailedPingShowsThePingOrQuitPopupAgain) {
    Boot();
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    Message_JsonBundle error{"", "E-000-01-13", "Tip", kConnectionMemo, "3,2"};
    GameLoop::ShowPopupMessage("PopupConnection", popups->GetError(error, "Retry", "Cancel"));
    stepFrames(10);

    // A server error without a record, then a dropped connection: the client's own record each time.
    server().failWith("GET", "/ping", 500, "");
    // The second round presses Retry on the popup that the first one brought back, so the loop
    // also shows that a returned popup has working callbacks.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt == 2) {
            // The 500 reply is cleared first, so the second round meets the dropped connection and
            // not the old route.
            server().clearRoutes();
            server().drop("GET", "/ping");
        }
        size_t before = server().requestCount();
        Press("Popups/PopupConnection/Panel/Button0");
        ASSERT_TRUE(stepUntil([&] { return topPopup() != nullptr; }, 300));
        // (a dropped reused connection may be tried once more by the transfer library)
        EXPECT_GT(server().requestCount(), before);
        engine::Popup* again = topPopup();
        EXPECT_EQ(again->templateName(), "PopupConnection");
        EXPECT_EQ(again->text(0), "Tip");
        EXPECT_EQ(again->text(1), kConnectionMemo);
        EXPECT_EQ(again->text(2), "E-000-01-10");  // the ping path's number
        EXPECT_EQ(again->text(3), "Retry");
        EXPECT_EQ(again->text(4), "Cancel");
        // One popup in all: the one that comes back must not be stacked on the one just pressed.
        EXPECT_EQ(world().Service<engine::PopupFacility>().shownPopups().size(), 1u);
        stepFrames(10);
    }
    // The popup that came back quits like the first.
    Press("Popups/PopupConnection/Panel/Button1");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(PingTest, ServerRecordOfAFailedPingChoosesThePopupByItsOwnLevel) {
    Boot();
    server().failWith(
        "GET", "/ping", 403,
        R"({"Code":"403","Err":"E-100-01","Title":"Refused","Memo":"Sign in again","Level":"1"})");
    // Level "3" gives a single callback, the ping. It is called directly with no popup on screen,
    // so the popup awaited next comes from the failed reply.
    GameLoop::PopupContentDataSystem()->SetContentDataAction("3").front()();
    ASSERT_TRUE(stepUntil([&] { return topPopup() != nullptr; }, 300));
    engine::Popup* popup = topPopup();
    // The reply's Level "1" decides, not the "3" that started the ping: one button, which leads to
    // the login.
    EXPECT_EQ(popup->templateName(), "PopupError");
    EXPECT_EQ(popup->text(0), "Refused");
    EXPECT_EQ(popup->text(2), "E-100-01");
    stepFrames(10);
    Press("Popups/PopupError/Panel/Button0");
    EXPECT_TRUE(stepUntil([&] { return world().scenes().activeScene().name == "01.SceneLogin"; }, 300));
}

// The builder reads the saved language once, when it is built.
class CaptionTest : public qvtest::EngineTest {
protected:
    CaptionTest() {
        LoadEmptyScene();
        // Set before LanguageManager is added. With a Chinese system language, a caption taken
        // from the loaded table and not from the saved choice would show up as Chinese.
        engine::Application::Current().systemLanguage = "ChineseTraditional";
        language = world().CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        stepFrames(1);
    }
    // Writes the code to userLang.json, or removes the file for nullopt, which stands for a player
    // who has not chosen yet. Removing a file that is not there is no error.
    void SaveLanguage(const std::optional<std::string>& code) {
        if (!code) {
            std::filesystem::remove(QZV_Script::QZVJsonFile::FolderPath(kFolder) + "userLang.json");
            return;
        }
        UserLangData data;
        data.userLang = *code;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QZV_Script::QZVJsonManager<UserLangData>(kFolder, "userLang", data).Save());
    }
    LanguageManager* language = nullptr;
};

TEST_F(CaptionTest, CaptionsFollowTheSavedLanguageOnly) {
    struct Case {
        std::optional<std::string> saved;
        const char* retry;
        const char* cancel;
        const char* confirm;  // the templates' default caption
    };
    const Case cases[] = {
        {std::nullopt, "Retry", "Cancel",
         "Confirm"},  // the table is loaded (in Chinese), but nothing was saved
        {"0", "Retry", "Cancel", "Confirm"},
        {"1", "重试", "取消", "确认"},
        {"2", "重試", "取消", "確認"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or("none"));
        SaveLanguage(c.saved);
        language->loadLanguage();  // the table of the saved choice, or of the system language
        SaveLanguage(c.saved);     // a first run saves the system's choice; take it back
        ASSERT_TRUE(language->table().has_value());
        // Texts, captions and callbacks handed in by the caller all work with a null constructor
        // argument.
        PopupContentDataSystem popups(nullptr);
        EXPECT_EQ(popups.retryCaption(), c.retry);
        EXPECT_EQ(popups.cancelCaption(), c.cancel);
        EXPECT_EQ(popups.confirmCaption(), c.confirm);

        Message_JsonBundle error{"1", "E-1", "T", "M", "2"};
        // The words "Retry" and "Cancel" act as a request for the captions of the saved language:
        // with "2" saved, slots 3 and 4 become 重試 and 取消.
        EXPECT_EQ(popups.GetError(error, "Retry", "Cancel").texts,
                  (std::vector<std::string>{"T", "M", "E-1", c.retry, c.cancel}));
        // Either caller caption asks for the pair; two others stay as they are.
        EXPECT_EQ(popups.GetError(error, {}, "Retry", "No").texts[4], c.cancel);
        EXPECT_EQ(popups.GetError(error, {}, "Yes", "Cancel").texts[3], c.retry);
        EXPECT_EQ(popups.GetError(error, {}, "Yes", "No").texts,
                  (std::vector<std::string>{"T", "M", "E-1", "Yes", "No"}));
        // The match is case-sensitive, so the lower-case words pass through as ordinary texts.
        EXPECT_EQ(popups.GetError(error, {}, "retry", "cancel").texts[3], "retry");
    }
}

TEST_F(CaptionTest, CaptionsStayAsBuiltWhenTheLanguageChanges) {
    SaveLanguage("2");
    language->loadLanguage();
    PopupContentDataSystem popups(nullptr);
    SaveLanguage("0");
    language->loadLanguage();
    // The first object keeps 重試 although "0" is saved and loaded by now; one built after the
    // change says Retry.
    EXPECT_EQ(popups.retryCaption(), "重試");
    EXPECT_EQ(PopupContentDataSystem(nullptr).retryCaption(), "Retry");
}

TEST_F(CaptionTest, ThreeTextFormHasTheOneCallbackAndNoCaptions) {
    int pressed = 0;
    PopupContentDataSystem popups(nullptr);
    // The callback given here takes the place of those from the Level: "1,2" would otherwise build
    // two, login and quit.
    engine::PopupContent content = popups.GetError(
        Message_JsonBundle{"1", "E-001-04", "Tip", "請選擇伺服器", "1,2"}, [&] { ++pressed; });
    // Without captions the list ends after the error number; there are no empty slots 3 and 4.
    EXPECT_EQ(content.texts, (std::vector<std::string>{"Tip", "請選擇伺服器", "E-001-04"}));
    ASSERT_EQ(content.actions.size(), 1u);
    content.actions[0]();
    EXPECT_EQ(pressed, 1);
}

// Records that screens build from server texts are cut like the server's own records.
TEST_F(CaptionTest, EveryFormCutsItsTextsToTheLimit) {
    constexpr size_t kLimit = Message_JsonBundle::kMaxTextBytes;
    // Three times the limit, so each text has something to lose. With one-byte letters, bytes and
    // characters coincide, and the expected result is simply the first kLimit of them.
    const std::string flood(kLimit * 3, 'z');
    const std::string cut = flood.substr(0, kLimit);
    PopupContentDataSystem popups(nullptr);
    // The three long fields are Err, Title and Memo. Level stays "0", which adds no callback.
    Message_JsonBundle record{"", flood, flood, flood, "0"};
    // Compared whole, so a failure does not print the flood.
    EXPECT_TRUE(popups.GetError(record, flood, flood).texts == std::vector<std::string>(5, cut));
    EXPECT_TRUE(popups.GetError(record, {}, flood, flood).texts == std::vector<std::string>(5, cut));
    // Three texts and not five, because this form carries no captions.
    EXPECT_TRUE(popups.GetError(record, [] {}).texts == std::vector<std::string>(3, cut));
}

}  // namespace
