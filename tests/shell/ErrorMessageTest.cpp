/*
 * Follows an error message through the booted shell, from GameLoop's error calls to the popup, the
 * DebugLogger line and the final quit or return to the boot scene. Plain text shows its popup at
 * once, and the button then queues a line for values 1 and 2. A reject record first queues its
 * line in OrderMsgList; the flush at the end of a frame moves it to the view and, for the unnamed
 * form, opens the popup. Tests therefore check the queue before a step and the view after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/DebugLogger.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/SceneStateController.h"
#include "support/BootShellTest.h"
#include "wire/records/ResponeRejectBundle.h"

using Tanglow::Common::ResponeRejectBundle;

namespace {

// Builds a record whose fields can each be absent, so tests can tell a missing field from an empty
// one: an absent Level queues at 0, while an empty one is refused.
ResponeRejectBundle Reject(std::optional<std::string> title, std::optional<std::string> memo,
                           std::optional<std::string> level) {
    ResponeRejectBundle bundle;
    bundle.Title = std::move(title);
    bundle.Memo = std::move(memo);
    bundle.Level = std::move(level);
    return bundle;
}

// Boots the shell in the constructor, so every test body starts in the boot scene with GameLoop
// running.
class ErrorMessageTest : public qvtest::BootShellTest {
protected:
    ErrorMessageTest() { Boot(); }

    // The lines on the log's view, oldest first, with their colours.
    std::vector<engine::Label*> Lines() {
        std::vector<engine::Label*> out;
        engine::Object* container = DebugLogger::debugContainer.get();
        if (container == nullptr) return out;
        // Children already marked destroyed are left out, so counts cover live lines only.
        for (engine::Object* line : container->children()) {
            if (!line->isDestroyed()) out.push_back(line->GetComponent<engine::Label>());
        }
        return out;
    }
    void GoToLogin() {
        shell()->ScenceTransform("Login");
        // The state type alone is not enough: runBegin must also hold before the login state
        // counts as entered. The wait is bounded at 300 frames.
        ASSERT_TRUE(stepUntil(
            [&] {
                auto* m = shell()->sceneStateController();
                return m->NowSceneStateType() == SceneStateType::LoginState && m->runBegin();
            },
            300));
    }
};

TEST_F(ErrorMessageTest, MessagePopupShowsAtOnceWithOnlyItsMemoOverTheTemplate) {
    // An earlier popup with every slot set, still on screen.
    Message_JsonBundle earlier{"9", "E-009-01", "Old title", "Old memo", "2"};
    GameLoop::ShowPopupMessage("PopupError",
                               GameLoop::PopupContentDataSystem()->GetError(earlier, "Feed", "Later"));
    // The earlier popup is still up when the next one is asked for; texts such as "Old title" must
    // not turn up in the slots expected to be empty below.
    stepFrames(10);

    ASSERT_TRUE(GameLoop::ShowErrorMessage("網路斷線", 0));
    engine::Popup* popup = topPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->templateName(), "PopupError");
    EXPECT_TRUE(popup->isShown());
    EXPECT_FLOAT_EQ(popup->group()->alpha(), 1.f);  // not animated
    EXPECT_EQ(popup->text(0), "");
    EXPECT_EQ(popup->text(1), "網路斷線");
    EXPECT_EQ(popup->text(2), "");
    EXPECT_EQ(popup->text(3), "Confirm");  // the template's caption
    EXPECT_TRUE(log().Contains("網路斷線"));

    // With value 0 the button only closes the popup: no line is queued or shown, and no quit is
    // requested.
    Press("Popups/PopupError/Panel/Button0");
    stepFrames(5);
    EXPECT_FALSE(popup->isShown());
    EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

// A text from outside (a reject record, a reply) reaches the popup and the log cut at the limit.
TEST_F(ErrorMessageTest, LongMessageIsCutInThePopupAndTheLog) {
    const std::string flood(Message_JsonBundle::kMaxTextBytes * 4, 'x');
    ASSERT_TRUE(GameLoop::ShowErrorMessage(flood, 0));
    engine::Popup* popup = topPopup();
    ASSERT_NE(popup, nullptr);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing the whole text; only its
    // size is printed.
    EXPECT_TRUE(popup->text(1) == flood.substr(0, Message_JsonBundle::kMaxTextBytes))
        << popup->text(1).size();
    EXPECT_TRUE(log().Contains(flood.substr(0, Message_JsonBundle::kMaxTextBytes)));
    // One byte past the limit must be missing, which fixes the cut at exactly kMaxTextBytes.
    EXPECT_FALSE(log().Contains(flood.substr(0, Message_JsonBundle::kMaxTextBytes + 1)));
}

TEST_F(ErrorMessageTest, MessagePopupFailsBeforeShowingWithoutAMemoSlotOrAButton) {
    auto& facility = world().Service<engine::PopupFacility>();
    // The first template lacks both slot 1, where the memo goes, and a button; the second has the
    // slot and lacks only the button.
    for (auto [labels, buttons] :
         {std::pair<std::vector<std::string>, std::vector<std::string>>{{"Title"}, {}},
          {{"Title", "Memo"}, {}}}) {
        facility.RegisterTemplate(engine::UiBuilder::PopupTemplate("PopupError", labels, buttons));
        EXPECT_FALSE(GameLoop::ShowErrorMessage("no room", 2));
        stepFrames(1);
        EXPECT_EQ(topPopup(), nullptr);
        EXPECT_TRUE(facility.canvas()->children().empty());  // the fetched copy is not left behind
    }
}

TEST_F(ErrorMessageTest, MessagePopupWithValueTwoQueuesTheQuit) {
    ASSERT_TRUE(GameLoop::ShowErrorMessage("連線異常", 2));
    Press("Popups/PopupError/Panel/Button0");
    // The press queues; the flush at the end of that frame shows the line and quits.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->text, "關閉程序");
    EXPECT_EQ(Lines()[0]->color, DebugLogger::kErrorColor);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(ErrorMessageTest, MessagePopupWithValueOneReturnsToTheBootSceneThroughThePersistentShell) {
    GoToLogin();
    GameLoop* persistent = shell();
    SceneStateController* machine = persistent->sceneStateController();
    // The handle identifies the loaded scene, so a change in it below shows that the login scene
    // is no longer the active one.
    int loginScene = world().scenes().activeScene().handle;

    ASSERT_TRUE(GameLoop::ShowErrorMessage("請重新登入", 1));
    Press("Popups/PopupError/Panel/Button0");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->text, "重新進入登入場景");
    EXPECT_EQ(Lines()[0]->color, engine::Color::white());
    ASSERT_TRUE(stepUntil([&] { return world().scenes().activeScene().handle != loginScene; }, 5));
    EXPECT_EQ(world().scenes().activeScene().buildIndex, 0);
    stepFrames(1);

    // The shell of the reloaded boot scene stays idle; the persistent one forgot the login state,
    // so the boot scene's move to the login scene is taken.
    EXPECT_EQ(GameLoop::Instance(), persistent);
    EXPECT_EQ(machine->NowSceneStateType(), SceneStateType::Null);
    EXPECT_EQ(machine->GetSceneState(), nullptr);
    EXPECT_EQ(world().FindAllComponents<DebugLogger>(true).size(), 1u);
    // Activates the reloaded scene's own GameLoop object, to check that its set-up does not take
    // over Instance().
    for (auto* o : world().roots()) {
        if (o->name() == "GameLoop" && !o->activeSelf()) o->SetActive(true);
    }
    stepFrames(1);
    EXPECT_EQ(GameLoop::Instance(), persistent);
    GoToLogin();

    // The log survived the reload and still flushes.
    DebugLogger::AddToList("after", 0, nullptr);
    stepFrames(1);
    EXPECT_EQ(Lines().back()->text, "after");
}

TEST_F(ErrorMessageTest, ReturnToTheBootSceneWaitsForASceneChangeInProgress) {
    shell()->ScenceTransform("Login");  // the loading scene loads first
    ASSERT_TRUE(shell()->sceneStateController()->loadPending());
    GameLoop::BackToBoot();
    EXPECT_EQ(world().scenes().activeScene().buildIndex, 0);
    // Build index 0 already holds here, so waiting for it alone would pass at once. The loading
    // scene has to be seen first; index 0 after that is a real return.
    ASSERT_TRUE(stepUntil([&] { return world().scenes().activeScene().name == "90.SceneLoadingPage"; }, 60));
    ASSERT_TRUE(stepUntil([&] { return world().scenes().activeScene().buildIndex == 0; }, 10));
    EXPECT_EQ(shell()->sceneStateController()->NowSceneStateType(), SceneStateType::Null);
    // The loading scene's router went with its scene: nothing moves on to the login scene.
    stepFrames(60);
    EXPECT_EQ(world().scenes().activeScene().buildIndex, 0);
}

TEST_F(ErrorMessageTest, RejectRecordQueuesItsLineAtItsLevelAndShowsThePopupAtTheFlush) {
    struct Case {
        std::optional<std::string> level;
        bool queued;
        int32_t lineLevel;
    };
    // Level is read as a signed 16-bit number: absent gives 0, spaces around it and a plus sign
    // are accepted, and -32768 and 32767 are the ends. The value 32768, hex, an inner space, a
    // lone sign, a comma or empty text refuses the record.
    const Case cases[] = {
        {std::nullopt, true, 0}, {"2", true, 2},           {"1", true, 1},         {" 7 ", true, 7},
        {"+1", true, 1},         {"-32768", true, -32768}, {"32767", true, 32767}, {"1,2", false, 0},
        {"", false, 0},          {"32768", false, 0},      {"0x1", false, 0},      {"1 2", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.value_or("absent"));
        // Taken anew for each case, since a refused record reloads the boot scene and changes the
        // handle. The build index is 0 before and after, so only the handle shows the reload.
        int scene = world().scenes().activeScene().handle;
        EXPECT_EQ(GameLoop::ShowErrorMessage(Reject("Title", "Memo", c.level)), c.queued);
        if (!c.queued) {
            EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
            stepFrames(1);
            EXPECT_NE(world().scenes().activeScene().handle, scene);  // back to the boot scene
            EXPECT_EQ(world().scenes().activeScene().buildIndex, 0);
            continue;
        }
        ASSERT_EQ(DebugLogger::OrderMsgList.size(), 1u);
        EXPECT_EQ(DebugLogger::OrderMsgList[0].msg, "Title\nMemo");
        EXPECT_EQ(DebugLogger::OrderMsgList[0].level, c.lineLevel);
        EXPECT_EQ(topPopup(), nullptr);  // nothing until the flush
        stepFrames(1);
        EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
        EXPECT_EQ(Lines().back()->text, "Title\nMemo");
        engine::Popup* popup = topPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->text(1), "Title\nMemo");
        // Closed here because a later case expects no popup on top before its flush.
        popup->Hide(false);
        stepFrames(1);
    }
}

// Runs the whole chain: the record queues a line, the flush shows it and opens the popup, level 2
// carries over to the popup's button, and the press queues the quit line.
TEST_F(ErrorMessageTest, RejectRecordWithLevelTwoEndsInTheQuitLine) {
    ASSERT_TRUE(GameLoop::ShowErrorMessage(Reject(std::nullopt, "伺服器拒絕", "2")));
    stepFrames(1);
    EXPECT_EQ(Lines().back()->text, "\n伺服器拒絕");  // a null title reads as empty
    EXPECT_EQ(Lines().back()->color, DebugLogger::kErrorColor);
    Press("Popups/PopupError/Panel/Button0");
    EXPECT_EQ(Lines().back()->text, "關閉程序");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(ErrorMessageTest, NamedFormAndLostConnectionQueueTheLineWithoutAPopup) {
    // The named form queues at level 2, which gives the error colour, and LostConnection's line
    // gets the warning colour. The view keeps the order of the queue.
    ASSERT_TRUE(GameLoop::ShowErrorMessage("PopupError", Reject("A", "B", "2")));
    GameLoop::LostConnection();
    ASSERT_EQ(DebugLogger::OrderMsgList.size(), 2u);
    stepFrames(1);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->text, "A\nB");
    EXPECT_EQ(lines[0]->color, DebugLogger::kErrorColor);
    EXPECT_EQ(lines[1]->text, "錯誤\n連線中斷");
    EXPECT_EQ(lines[1]->color, DebugLogger::kWarningColor);
    EXPECT_EQ(topPopup(), nullptr);
    // Neither call may change the scene by itself; the same handle after five quiet frames shows
    // it.
    int scene = world().scenes().activeScene().handle;
    stepFrames(5);
    EXPECT_EQ(world().scenes().activeScene().handle, scene);
    // An unparsable Level still sends the game back to the boot scene.
    EXPECT_FALSE(GameLoop::ShowErrorMessage("PopupError", Reject("A", "B", "1,2")));
    stepFrames(1);
    EXPECT_NE(world().scenes().activeScene().handle, scene);
}

}  // namespace
