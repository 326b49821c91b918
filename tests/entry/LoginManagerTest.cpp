// The login scene's manager against the local game server with scripted answers: the begin step,
// the region and its login server, the refusals before anything is sent, both account logins, the
// guest login, the remembered files, the registration marks and the developer panel.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/prefs/UserLangData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "entry/LoginManager.h"
#include "entry/LoginSceneTest.h"
#include "gameserver/ScriptedReply.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/states/SceneStateController.h"

namespace {

using qvtools::ScriptedReply;

// The login server of region 1; the next constant belongs to region 2. Both must agree with the
// content file, or the region tests fail.
constexpr const char* kUsUrl = "https://login-us.quorvale.example";  // content/servers/NetConfig.json
constexpr const char* kAsiaUrl = "https://login-asia.quorvale.example";
constexpr const char* kLoginPanel = "LoginCanvas/Login/";

class LoginManagerTest : public qvtest::LoginSceneTest {
protected:
    // Fills in the form through its widgets without pressing a button, so a test can still change
    // something before the login starts.
    void Fill(int region, const std::string& mail, const std::string& password) {
        Pick(std::string(kLoginPanel) + "DropdownServer", region);
        Type(std::string(kLoginPanel) + "InputUsername", mail);
        Type(std::string(kLoginPanel) + "InputPassword", password);
    }
    // Counts every request the server has received. Tests take the value after Enter() and compare
    // against it, so requests made while entering do not matter.
    size_t Sent() { return server().requestCount(); }
};

TEST_F(LoginManagerTest, FreshBeginChoosesNoRegionAndShowsEmptyFields) {
    Enter();
    LoginManager& m = *manager();
    EXPECT_EQ(m.dropdownServer->value(), 0);
    EXPECT_EQ(m.IPLogin, "");
    // Region 0 stands for no choice. The look-up finds no entry for it, logs this line and leaves
    // the login address empty.
    EXPECT_TRUE(log().Contains("選擇伺服器 : 找不到資料0"));
    EXPECT_FALSE(m.toggleRemember->isOn());
    EXPECT_EQ(m.inputUsername->text(), "");
    EXPECT_EQ(m.VersionText->text, "V2.3.4");
    // The missing language file was written with English.
    auto lang = LoadFile<UserLangData>("userLang");
    // The file may be missing, and reading an empty optional would be undefined, so the test stops
    // here in that case.
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->userLang, "0");
    EXPECT_TRUE(log().Contains("_langdata.userLang=0"));
    // The login music plays.
    EXPECT_EQ(GameLoop::Instance()->MusicAudioSource->clip()->name(), "Music_Title");
}

// The saved region selects the entry in the drop-down, the login address and the server number
// together. A saved e-mail also switches the remember toggle on, while the password field stays
// empty.
TEST_F(LoginManagerTest, RememberedRegionPicksItsLoginServerAndEmailFillsTheField) {
    SaveFile("Region", RegionData{2});
    SaveFile("Email", LoginManager::UserData{"kit@pets.example", ""});
    Enter();
    LoginManager& m = *manager();
    EXPECT_EQ(m.dropdownServer->value(), 2);
    EXPECT_EQ(m.IPLogin, kAsiaUrl);
    EXPECT_EQ(m.httpConnection->NowServerID, 2);
    EXPECT_TRUE(m.toggleRemember->isOn());
    EXPECT_EQ(m.inputUsername->text(), "kit@pets.example");
    EXPECT_EQ(m.inputPassword->text(), "");

    // A pick by hand must move the address and the server number just as the remembered value did.
    Pick(std::string(kLoginPanel) + "DropdownServer", 1);
    EXPECT_EQ(m.IPLogin, kUsUrl);
    EXPECT_EQ(m.httpConnection->NowServerID, 1);
}

// One form that must be refused. memo is expected as the popup's second text and err, the error
// code, as its third.
struct RefusalCase {
    int region;
    std::string mail, password, err, memo;
};

class LoginRefusalTest : public LoginManagerTest, public ::testing::WithParamInterface<RefusalCase> {};

// Checked in order; nothing goes to the server.
TEST_P(LoginRefusalTest, ShowsTheErrorAndSendsNothing) {
    Enter();
    // Taken after entering the scene, so only requests caused by the click would count.
    size_t before = Sent();
    const RefusalCase& c = GetParam();
    Fill(c.region, c.mail, c.password);
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, "PopupError");
    ASSERT_GE(popups[0].texts.size(), 3u);
    EXPECT_EQ(popups[0].texts[0], "Warning");
    EXPECT_EQ(popups[0].texts[1], c.memo);
    EXPECT_EQ(popups[0].texts[2], c.err);
    // A request may be sent some frames after the click, so the count is read only after a wait.
    stepFrames(30);
    EXPECT_EQ(Sent(), before);
}

// Each row spoils one field and leaves the other two usable: no region, an e-mail of two spaces,
// an empty password. The second row shows that blanks count as an empty e-mail.
INSTANTIATE_TEST_SUITE_P(
    Fields, LoginRefusalTest,
    ::testing::Values(RefusalCase{0, "kit@pets.example", "secret123", "E-001-04", "Select your service"},
                      RefusalCase{1, "  ", "secret123", "E-901-01", "帳號或密碼錯誤，請重新登入!"},
                      RefusalCase{2, "kit@pets.example", "", "E-901-02", "帳號或密碼錯誤，請重新登入!"}));

// With the development setting the login is a JSON record posted to /login/login, and the token
// from the reply ends up in the static TCPconnection::Token.
TEST_F(LoginManagerTest, DevelopmentLoginPostsTheRecordAndKeepsTheToken) {
    server().setReply("POST", "/login/login", ScriptedReply{200, R"({"Token":"tok-dev","UserID":"7"})", {}});
    Enter();
    size_t before = Sent();
    Fill(2, "kit@pets.example", "secret123");
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(stepUntil([&] { return TCPconnection::Token == "tok-dev"; }, 300));

    auto sent = RequestsTo("/login/login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("x-ver"), kVersion);
    // There is no token yet at this point, so the header must be absent, not empty.
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
    // ordered_json keeps the keys as they were sent. The plain json type sorts them, and the
    // comparison of the order below would mean nothing.
    auto body = nlohmann::ordered_json::parse(sent[0].body);
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Device", "DMod", "DVer", "Mail", "PW", "Member", "ORG",
                                              "Currency", "Lang", "GVer", "UserLanguage"}));
    EXPECT_EQ(body["Mail"], "kit@pets.example");
    EXPECT_EQ(body["PW"], "secret123");
    EXPECT_EQ(body["Member"], "1");
    EXPECT_EQ(body["ORG"], "1");
    // The currency follows from region 2; the next test expects USD for region 1.
    EXPECT_EQ(body["Currency"], "RMB");
    EXPECT_EQ(body["Device"], engine::Application::Current().deviceUniqueIdentifier);
    EXPECT_EQ(body["GVer"], kVersion);
    EXPECT_EQ(body["UserLanguage"], "en-US");
    EXPECT_GT(Sent(), before);
}

TEST_F(LoginManagerTest, DevelopmentCurrencyFollowsTheRegion) {
    server().setReply("POST", "/login/login", ScriptedReply{200, R"({"Token":"t"})", {}});
    Enter();
    Fill(1, "kit@pets.example", "secret123");
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(stepUntil([&] { return !RequestsTo("/login/login").empty(); }, 300));
    EXPECT_EQ(nlohmann::json::parse(RequestsTo("/login/login")[0].body)["Currency"], "USD");
}

// Pairs the level in the server's error record with the popup it must lead to: "0" gives
// PopupError, "1,2" gives PopupConnection.
struct FailureCase {
    std::string level;
    std::string popup;
};

// The guest login test further down uses this fixture too, so a level added to its instantiation
// runs against both kinds of login.
class AccountLoginFailureTest : public LoginManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AccountLoginFailureTest, ShowsThePopupByLevelAndClosesTheOverlays) {
    server().setReply(
        "POST", "/login/login",
        ScriptedReply::ErrorRecord(401, "401", "E-100-01", "Login", "Wrong password", GetParam().level));
    Enter();
    Fill(1, "kit@pets.example", "wrong1234");
    // The overlay is switched on by hand; otherwise it could be at zero from the start, and the
    // check below would show nothing about closing it.
    GameLoop::Instance()->sceneStateController()->SetConnectAnim(true);
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, GetParam().popup);
    EXPECT_EQ(popups[0].texts[0], "Login");
    EXPECT_EQ(popups[0].texts[1], "Wrong password");
    EXPECT_EQ(TCPconnection::Token, "");
    // The overlay need not vanish in a single frame, so its alpha is read only after a second.
    stepSeconds(1);
    EXPECT_FLOAT_EQ(GameLoop::Instance()->Connect_CG->alpha(), 0.f);
    EXPECT_EQ(scene(), GameScenes::kLoginSceneName);
}

INSTANTIATE_TEST_SUITE_P(Levels, AccountLoginFailureTest,
                         ::testing::Values(FailureCase{"0", "PopupError"},
                                           FailureCase{"1,2", "PopupConnection"}));

// Replies with status 200 whose body gives no usable token. They must end like a failed
// connection, with nothing remembered.
class UnusableReplyTest : public LoginManagerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnusableReplyTest, IsAFailedLogin) {
    server().setReply("POST", "/login/login", ScriptedReply{200, GetParam(), {}});
    Enter();
    Fill(1, "kit@pets.example", "secret123");
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, "PopupConnection");
    EXPECT_EQ(TCPconnection::Token, "");
    // The region file is written only after a successful login, so its absence shows that the
    // saving step was not reached.
    EXPECT_FALSE(LoadFile<RegionData>("Region"));
}

// In turn: no JSON at all, an empty token, no token field, and a token one byte longer than
// kMaxTokenBytes. The cases are named by index, Body0 to Body3, because the bodies hold characters
// that a test name cannot.
INSTANTIATE_TEST_SUITE_P(Bodies, UnusableReplyTest,
                         ::testing::Values("<html>ok</html>", R"({"Token":""})", R"({"UserID":"7"})",
                                           R"({"Token":")" +
                                               std::string(LoginManager::kMaxTokenBytes + 1, 't') + R"("})"),
                         [](const auto& info) { return "Body" + std::to_string(info.index); });

// With IsDevelopment off, the same button posts a URL-encoded form to /api/login on the region's
// login server instead of the JSON record.
TEST_F(LoginManagerTest, OfficialLoginPostsTheFormToTheRegionsLoginServer) {
    // Set before Enter(), so that the scene starts with the local server as the login address.
    loginServer = server().baseUrl();
    server().setReply("POST", "/api/login", ScriptedReply{200, R"({"Token":"tok-official"})", {}});
    Enter();
    manager()->httpConnection->IsDevelopment = false;
    Fill(1, "kit@pets.example", "secret123");
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(stepUntil([&] { return TCPconnection::Token == "tok-official"; }, 300));
    auto sent = RequestsTo("/api/login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("x-ver"), kVersion);
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
    // rfind with position 0 can match only at the start, so a result of 0 means the body begins
    // with this text. The "@" must arrive as %40.
    EXPECT_EQ(sent[0].body.rfind("email=kit%40pets.example&password=secret123&Device=", 0), 0u)
        << sent[0].body;
    // The device fields in between depend on the machine, so only the start and this later part of
    // the form are compared.
    EXPECT_NE(sent[0].body.find("&GVer=2.3.4&UserLanguage=en-US"), std::string::npos) << sent[0].body;
    EXPECT_TRUE(RequestsTo("/login/login").empty());
}

// The password would travel in clear: the click ends in the login message and nothing is sent.
TEST_F(LoginManagerTest, OfficialLoginRefusesALoginServerThatIsNotHttps) {
    // When the test server has no plain address, a fixed local one takes its place. Both begin
    // with http, which is enough to bring about the refusal.
    loginServer = server().plainBaseUrl().empty() ? "http://127.0.0.1:1" : server().plainBaseUrl();
    Enter();
    manager()->httpConnection->IsDevelopment = false;
    size_t before = Sent();
    Fill(1, "kit@pets.example", "secret123");
    Press(std::string(kLoginPanel) + "BtnLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts[1], "Login failed. Check your info.");
    stepFrames(30);
    EXPECT_EQ(Sent(), before);
    // The refusal has to be an ordinary outcome of the click, not an exception that is caught and
    // logged on the way.
    EXPECT_FALSE(log().Contains("Exception"));
}

TEST_F(LoginManagerTest, PasswordIsNeitherSavedNorLogged) {
    server().setReply("POST", "/login/login", ScriptedReply{200, R"({"Token":"tok-pw"})", {}});
    Enter();
    // An unusual text, so that finding it in the log could not be a coincidence.
    Fill(1, "kit@pets.example", "Zq9secretPW");
    // A fresh scene starts with the toggle off. It must be on here, or an empty e-mail would be
    // written and the saving path would not be tested.
    Press(std::string(kLoginPanel) + "ToggleRemember");
    Press(std::string(kLoginPanel) + "BtnLogin");
    // Waiting for the region file and not for the token makes sure the login has got as far as
    // saving.
    ASSERT_TRUE(stepUntil([&] { return LoadFile<RegionData>("Region").has_value(); }, 300));
    auto saved = LoadFile<LoginManager::UserData>("Email");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Email, "kit@pets.example");
    EXPECT_EQ(saved->Password, "");
    EXPECT_EQ(LoadFile<RegionData>("Region")->Region, 1);
    EXPECT_TRUE(log().Contains("Save email to local system"));
    EXPECT_FALSE(log().Contains("Zq9secretPW"));
    // The token is a credential as well, so it must stay out of the log like the password.
    EXPECT_FALSE(log().Contains("tok-pw"));
}

// Switching the toggle off does not delete the remembered files: a successful login overwrites
// them with region 0 and an empty e-mail.
TEST_F(LoginManagerTest, ToggleOffWritesRegionZeroAndAnEmptyEmail) {
    SaveFile("Region", RegionData{1});
    SaveFile("Email", LoginManager::UserData{"old@pets.example", ""});
    server().setReply("POST", "/login/login", ScriptedReply{200, R"({"Token":"t2"})", {}});
    Enter();
    Press(std::string(kLoginPanel) + "ToggleRemember");  // on from the remembered e-mail: now off
    ASSERT_FALSE(manager()->toggleRemember->isOn());
    // Only the password is typed, since the region and the e-mail were filled in from the saved
    // files.
    Type(std::string(kLoginPanel) + "InputPassword", "secret123");
    Press(std::string(kLoginPanel) + "BtnLogin");
    // The file exists from the start with region 1, so the wait is for its content to change, not
    // for it to appear.
    ASSERT_TRUE(stepUntil([&] { return LoadFile<RegionData>("Region")->Region == 0; }, 300));
    EXPECT_EQ(LoadFile<LoginManager::UserData>("Email")->Email, "");
}

TEST_F(LoginManagerTest, GuestLoginWithoutRegionRefusesAndEnablesTheButtonAgain) {
    Enter();
    size_t before = Sent();
    Press(std::string(kLoginPanel) + "BtnGuestLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, "PopupError");
    // The guest refusal has no title, unlike the account refusal, which shows "Warning" for the
    // same error code.
    EXPECT_EQ(popups[0].texts[0], "");
    EXPECT_EQ(popups[0].texts[1], "Select your service");
    EXPECT_EQ(popups[0].texts[2], "E-001-04");
    // If the button stayed disabled after a refusal, the player could not try again after picking
    // a region.
    EXPECT_TRUE(manager()->btn_GuestLogin->interactable);
    EXPECT_EQ(Sent(), before);
}

// The guest token arrives first, then a tip is shown. Saving the files, and so going on, waits for
// the popup's own button and not for time to pass.
TEST_F(LoginManagerTest, GuestLoginWarnsFirstAndOnlyItsButtonGoesOn) {
    server().setReply(
        "POST", "/login/guest",
        ScriptedReply{200, R"({"Token":"tok-guest","UserID":12,"Wallet":1.5,"RegTime":"2026-01-02"})", {}});
    Enter();
    Pick(std::string(kLoginPanel) + "DropdownServer", 1);
    Press(std::string(kLoginPanel) + "BtnGuestLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(TCPconnection::Token, "tok-guest");
    EXPECT_EQ(popups[0].name, "PopupError");
    EXPECT_EQ(popups[0].texts[0], "Tip");
    EXPECT_EQ(popups[0].texts[1], manager()->m_memo);
    // Kept disabled while the tip is open, so a second press cannot ask for another guest account.
    EXPECT_FALSE(manager()->btn_GuestLogin->interactable);
    auto sent = RequestsTo("/login/guest");
    ASSERT_EQ(sent.size(), 1u);
    auto body = nlohmann::ordered_json::parse(sent[0].body);
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    // Compared with the account login, Mail, PW, Member, ORG and Currency are missing; the rest
    // keeps its order.
    EXPECT_EQ(keys, (std::vector<std::string>{"Device", "DMod", "DVer", "Lang", "GVer", "UserLanguage"}));
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));

    stepSeconds(2);
    EXPECT_FALSE(LoadFile<RegionData>("Region"));  // nothing saved before the button
    Press("Popups/PopupError/Panel/Button0");
    ASSERT_TRUE(stepUntil([&] { return LoadFile<RegionData>("Region").has_value(); }, 60));
    // Region 1 was picked, but the remember toggle is off in a fresh scene, so 0 is saved.
    EXPECT_EQ(LoadFile<RegionData>("Region")->Region, 0);
}

// Runs once for each level of the account test: the same level must give the same popup for
// guests.
TEST_P(AccountLoginFailureTest, GuestFailureShowsByLevelAndEnablesTheButtonAgain) {
    server().setReply("POST", "/login/guest",
                      ScriptedReply::ErrorRecord(500, "500", "E-100-02", "Guest", "Busy", GetParam().level));
    Enter();
    Pick(std::string(kLoginPanel) + "DropdownServer", 2);
    Press(std::string(kLoginPanel) + "BtnGuestLogin");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, GetParam().popup);
    EXPECT_EQ(popups[0].texts[1], "Busy");
    // A failed guest login has to hand the button back, while a successful one keeps it disabled.
    EXPECT_TRUE(manager()->btn_GuestLogin->interactable);
    EXPECT_EQ(TCPconnection::Token, "");
}

// The page addresses are built from the region's login server. Without a region the click ends in
// the warning and opens no page.
TEST_F(LoginManagerTest, SitePagesNeedALoginServer) {
    Enter();
    Press(std::string(kLoginPanel) + "BtnForgotPassword");
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].texts[0], "Warning");
    EXPECT_EQ(popups[0].texts[2], "E-001-04");
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    // Closes the warning and gives it a second to go before the form is used again.
    Press("Popups/PopupError/Panel/Button0");
    stepSeconds(1);

    Pick(std::string(kLoginPanel) + "DropdownServer", 1);
    Press(std::string(kLoginPanel) + "BtnForgotPassword");
    Press(std::string(kLoginPanel) + "BtnRegister");
    // Lists both pages in the order of the clicks; the refused first click has left no entry.
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{std::string(kUsUrl) + "/password/reset",
                                        std::string(kUsUrl) + "/register"}));
}

// One text typed into a registration field, and whether the mark beside that field must show
// success.
struct FieldCase {
    const char* field;  // under Registration
    std::string text;
    bool valid;
};

class RegistrationFieldTest : public LoginManagerTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RegistrationFieldTest, MarkShowsTheResult) {
    Enter();
    const FieldCase& c = GetParam();
    std::string base = std::string(kLoginPanel) + "Registration/";
    // The confirmation is valid only when it equals the first password, so that one has to be
    // typed beforehand.
    if (std::string(c.field) == "InputPasswordCheckRe") Type(base + "InputPasswordRe", "abc12345");
    Type(base + c.field, c.text);
    LoginManager& m = *manager();
    // Each field has its own mark. A field name that is neither of the first two falls through to
    // the confirmation mark.
    engine::Image* mark = std::string(c.field) == "InputUsernameRe"   ? m.imageContainer_userRe
                          : std::string(c.field) == "InputPasswordRe" ? m.ImageContainer_passRe
                                                                      : m.ImageContainer_confirmRe;
    EXPECT_EQ(mark->sprite, c.valid ? m.spriteSuccess : m.spriteFail) << c.text;
    EXPECT_EQ(mark->color, c.valid ? m.colorSuccess : m.colorFail);
}

// For the password, "abc12345" with 8 characters passes and "abc1234" with 7 fails, as does one of
// 21. Letters alone, digits alone and a space inside fail too. In an e-mail address the underscore
// is accepted before the "@" but not everywhere after it.
INSTANTIATE_TEST_SUITE_P(
    Patterns, RegistrationFieldTest,
    ::testing::Values(
        FieldCase{"InputUsernameRe", "kit.cat@pets.example", true},
        FieldCase{"InputUsernameRe", "k_t@pets.com", true},
        FieldCase{"InputUsernameRe", "kit@pets.co.uk", true},
        FieldCase{"InputUsernameRe", "kit@pets.co_uk", true},  // any one character before the third part
        FieldCase{"InputUsernameRe", "kit@pe_ts.com", false},
        FieldCase{"InputUsernameRe", "kit@pets._com", false},
        FieldCase{"InputUsernameRe", "kit@pets.c_om", true},  // "c", then "_om" as the third part
        FieldCase{"InputUsernameRe", std::string(33, 'a') + "@pets.com", false},
        FieldCase{"InputUsernameRe", "kit.pets.com", false}, FieldCase{"InputPasswordRe", "abc12345", true},
        FieldCase{"InputPasswordRe", "abcdefgh", false}, FieldCase{"InputPasswordRe", "12345678", false},
        FieldCase{"InputPasswordRe", "abc1234", false},
        FieldCase{"InputPasswordRe", std::string(20, 'a') + "1", false},
        FieldCase{"InputPasswordRe", "abc 12345", false}, FieldCase{"InputPasswordCheckRe", "abc12345", true},
        FieldCase{"InputPasswordCheckRe", "abc123456", false}));

// Emptying a field is not treated as a new check: the mark turns transparent, but isAccount keeps
// the result of the last text. Code that reads the flag must not take it as proof that the field
// is filled.
TEST_F(LoginManagerTest, ClearingAFieldHidesItsMarkAndKeepsItsFlag) {
    Enter();
    std::string field = std::string(kLoginPanel) + "Registration/InputUsernameRe";
    Type(field, "kit@pets.example");
    ASSERT_TRUE(manager()->isAccount);
    Type(field, "");
    EXPECT_FLOAT_EQ(manager()->imageContainer_userRe->color.a, 0.f);
    EXPECT_TRUE(manager()->isAccount);
}

// Far longer than any valid address: refused without running the pattern.
TEST_F(LoginManagerTest, OverlongFieldIsInvalid) {
    // Letters and a digit, 10,001 characters in all, so its length is the only thing that rules it
    // out.
    EXPECT_FALSE(LoginManager::IsFormat(std::string(10000, 'a') + "1", LoginManager::kPasswordPattern));
    EXPECT_TRUE(LoginManager::IsFormat("abc12345", LoginManager::kPasswordPattern));
}

// The panel is shown while all three press counts equal their targets. The comparison is exact, so
// one press too many hides it again.
TEST_F(LoginManagerTest, DeveloperPanelOpensOnTheExactCountsOnly) {
    Enter();
    engine::CanvasGroup* panel = manager()->DevModeCG;
    ASSERT_NE(panel, nullptr);
    // Each press goes through the button in the scene, so the manager's own counting is tested.
    auto press = [&](int button, int times) {
        for (int i = 0; i < times; ++i) Press("LoginCanvas/DevBtn" + std::to_string(button));
    };
    press(0, LoginManager::DevBtn0_target);
    press(1, LoginManager::DevBtn1_target);
    press(2, LoginManager::DevBtn2_target);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f);
    // Button 0 now stands one above its target, while the other two counts still match.
    press(0, 1);  // one more closes it
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);

    // A pause of 3 s starts the counting again.
    stepSeconds(3.1);
    // The reset must be complete, or presses left over from the first round would push the next
    // count past its target.
    EXPECT_EQ(manager()->DevBtn0_Time, 0);
    press(0, LoginManager::DevBtn0_target);
    press(1, LoginManager::DevBtn1_target);
    stepSeconds(3.1);
    // This count is right, but the pause has cleared the other two, so the panel stays closed.
    press(2, LoginManager::DevBtn2_target);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);
}

TEST_F(LoginManagerTest, PressAnyPulses) {
    Enter();
    stepFrames(7);
    LoginManager& m = *manager();
    // The alpha is the absolute sine of speed times the engine time, so it pulses between 0 and 1
    // without turning negative.
    EXPECT_NEAR(m.txt_pressAny->color.a, std::fabs(std::sin(m.speed * engine::Time::time())), 0.1f);
    float before = m.txt_pressAny->color.a;
    // A few more frames move the sine on; an alpha that was set once and then left alone would
    // fail below.
    stepFrames(5);
    EXPECT_NE(m.txt_pressAny->color.a, before);
}

// A saved language text and the drop-down entry it must lead to.
struct LangCase {
    std::string saved;
    int value;
};

class SavedLanguageTest : public LoginManagerTest, public ::testing::WithParamInterface<LangCase> {};

// A saved choice that is no number reads as English instead of stopping the begin step.
TEST_P(SavedLanguageTest, DropDownShowsTheChoice) {
    SaveFile("userLang", UserLangData{GetParam().saved});
    Enter();
    EXPECT_EQ(manager()->dropdownLang->value(), GetParam().value);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

// Blanks around a number are ignored, so " 2 " gives 2. The whole text must be a number: "2x"
// gives 0, not 2. "99999999999" does not fit a 32-bit int and gives 0 as well.
INSTANTIATE_TEST_SUITE_P(Choices, SavedLanguageTest,
                         ::testing::Values(LangCase{"1", 1}, LangCase{" 2 ", 2}, LangCase{"abc", 0},
                                           LangCase{"", 0}, LangCase{"2x", 0}, LangCase{"99999999999", 0}));

// Showing the saved choice is no player's pick: the scene is not saved and built again.
TEST_F(LoginManagerTest, SettingTheLanguageDropDownDoesNotReloadTheScene) {
    SaveFile("userLang", UserLangData{"2"});
    Enter();
    // Long enough for a mistaken reload to finish and raise the build count.
    stepSeconds(5);
    EXPECT_EQ(loginBuilds, 1);
    EXPECT_EQ(scene(), GameScenes::kLoginSceneName);
    EXPECT_EQ(manager()->dropdownLang->value(), 2);
    // Even with the drop-down's listener attached, a begin step that shows another saved choice
    // is not taken for a pick.
    ASSERT_GT(manager()->dropdownLang->onValueChanged.listenerCount(), 0);
    // Differs from the 2 now shown, so the begin step really has to change the drop-down's value.
    SaveFile("userLang", UserLangData{"1"});
    manager()->StateBegin();
    EXPECT_EQ(manager()->dropdownLang->value(), 1);
    stepSeconds(3);
    EXPECT_EQ(loginBuilds, 1);
    // A player's pick still saves and reloads.
    Pick("LoginCanvas/DropdownLang", 0);
    // loginBuilds counts how often the scene was built, so reaching 2 means that the pick caused
    // exactly one reload.
    ASSERT_TRUE(stepUntil([&] { return loginBuilds == 2; }, 300));
    EXPECT_EQ(LoadFile<UserLangData>("userLang")->userLang, "0");
}

// Saved language 2 must replace the manager's built-in texts during the begin step.
TEST_F(LoginManagerTest, ChosenLanguageLocalisesTheMessages) {
    SaveFile("userLang", UserLangData{"2"});
    Enter();
    // The table's texts replace the English defaults (content/texts/ChineseTraditional.txt).
    EXPECT_NE(manager()->strbtnConfirm, "Confirm");
    EXPECT_NE(manager()->ErrorSelectService, "Select your service");
}

}  // namespace
