/*
 * Checks an on-screen log: entries with a level and an optional action go through a static queue,
 * OrderMsgList, and become labels under a static container. AddToList queues, while DebugLog and
 * its siblings show a line at once when their second argument is false. Queued entries wait until
 * ForceScrollDown has started the flush loop, which then empties the queue at the end of the
 * frame. Loggers share this static state, and the first one survives scene changes.
 * DebugLoggerTest builds its own logger, while BootLogTest uses the one in the boot scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/popups/DebugLogger.h"
#include "support/BootShellTest.h"
#include "support/UiTest.h"

namespace {

// Builds the object that the logger copies for an entry. The label is essential: it takes the text
// and the level's colour, and Lines reads both back from it.
engine::ObjectTemplate LineTemplate() {
    return engine::ObjectTemplate("Line", [](engine::World& w) {
        engine::Object* o = w.CreateObject("Line");
        o->AddComponent<engine::UiRect>();
        o->AddComponent<engine::Label>();
        return o;
    });
}

// A component whose task queues an entry after a wait, as a handler running in a task would.
class QueueLater : public engine::Component {
public:
    std::vector<std::string>* events = nullptr;
    engine::Task Run() {
        // The wait moves the AddToList call into the task phase of a later frame, away from the
        // test body that started the task.
        co_await engine::WaitSeconds(0.2f);
        DebugLogger::AddToList("from a task", 0, [this] {
            events->push_back("action on " +
                              std::string(std::this_thread::get_id() == mainThread ? "main" : "other"));
        });
        events->push_back("queued");
    }
    std::thread::id mainThread = std::this_thread::get_id();
};

class DebugLoggerTest : public qvtest::UiTest {
protected:
    // A logger under a canvas of its own, with a line template and a container, as a scene sets it up.
    DebugLogger* MakeLogger(const std::string& name = "Log", bool withParts = true) {
        // Wired before its creation step, as a scene builder does.
        world().BeginCreationBatch();
        engine::Canvas* canvas = MakeCanvas(name + "Canvas", 50);
        engine::Object* view = engine::UiBuilder::CreateStretched(canvas->object(), name)->object();
        view->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 0.f};
        auto* logger = view->AddComponent<DebugLogger>();
        if (withParts) {
            logger->debugContainerRef = engine::UiBuilder::CreateStretched(view, "Content")->object();
            logger->prefab_msgRef = LineTemplate();
        }
        world().EndCreationBatch();
        stepFrames(1);
        return logger;
    }
    std::vector<engine::Label*> Lines() {
        std::vector<engine::Label*> out;
        if (engine::Object* c = DebugLogger::debugContainer.get()) {
            for (engine::Object* line : c->children()) {
                // A destroyed line can stay among the children until a later step removes it, so
                // it is left out here.
                if (!line->isDestroyed()) out.push_back(line->GetComponent<engine::Label>());
            }
        }
        return out;
    }
    std::vector<std::string> events;
};

TEST_F(DebugLoggerTest, QueuedEntriesWaitForTheFlushLoopThenShowAndRunAtTheEndOfTheFrame) {
    DebugLogger* logger = MakeLogger();
    DebugLogger::AddToList("first", 1, [&] { events.push_back("first"); });
    DebugLogger::AddToList("second", 0, nullptr);
    stepFrames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(DebugLogger::OrderMsgList.size(), 2u);

    logger->ForceScrollDown();
    EXPECT_TRUE(events.empty());  // not before the end of the frame
    // The hook marks the Tweens phase of the same frame; "tweens" ahead of "first" shows that the
    // flush comes later in the frame.
    int hook = world().AddPhaseHook(engine::FramePhase::Tweens, [&] { events.push_back("tweens"); });
    stepFrames(1);
    world().RemovePhaseHook(hook);
    EXPECT_EQ(events, (std::vector<std::string>{"tweens", "first"}));
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0]->text, "first");
    EXPECT_EQ(Lines()[0]->color, DebugLogger::kWarningColor);
    EXPECT_EQ(Lines()[1]->text, "second");
    EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
}

TEST_F(DebugLoggerTest, ActionQueuedFromATaskRunsOnTheMainThreadAtTheNextFlush) {
    // The loop is started before the task and keeps running, so an entry added several frames
    // later needs no further call.
    MakeLogger()->ForceScrollDown();
    auto* queuer = world().CreateObject("Queuer")->AddComponent<QueueLater>();
    queuer->events = &events;
    std::thread::id main = std::this_thread::get_id();
    queuer->mainThread = main;
    queuer->StartTask(queuer->Run());
    // Stops on the first frame that records anything. Finding both records already there proves
    // that the queueing and the action shared one frame.
    ASSERT_TRUE(stepUntil([&] { return !events.empty(); }, 30));
    // The task's frame: queued in the task phase, run by the flush at the end of the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"queued", "action on main"}));
    EXPECT_EQ(Lines().back()->text, "from a task");
}

TEST_F(DebugLoggerTest, EntriesThatActionsAddAreHandledInTheSamePass) {
    MakeLogger()->ForceScrollDown();
    DebugLogger::AddToList("outer", 0, [&] {
        events.push_back("outer");
        // Appends to the queue while the flush is going through it, so the pass must pick up
        // entries beyond those it started with.
        DebugLogger::AddToList("inner", 2, [&] { events.push_back("inner"); });
    });
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"outer", "inner"}));
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1]->color, DebugLogger::kErrorColor);
    EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
}

TEST_F(DebugLoggerTest, LevelsColourTheTemplateLabel) {
    MakeLogger();
    struct Case {
        int32_t level;
        engine::Color color;
    };
    // Level 0 is plain, 1 a warning and 2 an error; values outside that range, such as 3 and -1,
    // fall back to white.
    for (Case c : {Case{0, engine::Color::white()}, Case{1, DebugLogger::kWarningColor},
                   Case{2, DebugLogger::kErrorColor}, Case{3, engine::Color::white()},
                   Case{-1, engine::Color::white()}}) {
        DebugLogger::AddToList("line", c.level, nullptr);
    }
    DebugLogger::DebugWarning("now", false);  // shown at once
    EXPECT_EQ(Lines().back()->color, DebugLogger::kWarningColor);
    auto* logger = world().FindFirstComponent<DebugLogger>();
    logger->ForceScrollDown();
    stepFrames(1);
    auto lines = Lines();
    // The direct warning took index 0 because no flush had run, and the five queued entries follow
    // at 1 to 5.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1]->color, engine::Color::white());
    EXPECT_EQ(lines[2]->color, DebugLogger::kWarningColor);
    EXPECT_EQ(lines[3]->color, DebugLogger::kErrorColor);
    EXPECT_EQ(lines[4]->color, engine::Color::white());
    EXPECT_EQ(lines[5]->color, engine::Color::white());
}

TEST_F(DebugLoggerTest, WithoutTemplateOrContainerLinesAreQueuedOrDroppedAndActionsStillRun) {
    DebugLogger* logger = MakeLogger("Log", false);
    // The second argument picks the path: true puts the entry in the queue, where it waits, while
    // false tries to show it now and loses it for want of a template and container.
    DebugLogger::DebugError("kept", true);
    DebugLogger::DebugLog("dropped", false);
    ASSERT_EQ(DebugLogger::OrderMsgList.size(), 1u);
    EXPECT_EQ(DebugLogger::OrderMsgList[0].msg, "kept");
    EXPECT_EQ(DebugLogger::OrderMsgList[0].level, 2);
    DebugLogger::AddToList("with action", 0, [&] { events.push_back("ran"); });
    logger->ForceScrollDown();
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ran"}));
    EXPECT_TRUE(DebugLogger::OrderMsgList.empty());  // what could not show is dropped at the flush
}

TEST_F(DebugLoggerTest, FirstLoggerSurvivesHidesItsCanvasAndASecondDestroysOnlyItself) {
    DebugLogger* first = MakeLogger("Log");
    EXPECT_FALSE(world().FindFirstComponent<engine::Canvas>() == nullptr);
    EXPECT_FALSE(first->object()->parent()->GetComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(first->object()->scene(), engine::Object::kPersistentScene);
    engine::Object* container = DebugLogger::debugContainer.get();
    first->ForceScrollDown();

    DebugLogger* second = MakeLogger("Other");
    stepFrames(1);
    auto loggers = world().FindAllComponents<DebugLogger>(true);
    ASSERT_EQ(loggers.size(), 1u);
    EXPECT_EQ(loggers[0], first);
    (void)second;
    // The second logger brought a container of its own, but the shared static still points at the
    // first one's.
    EXPECT_EQ(DebugLogger::debugContainer.get(), container);
    EXPECT_EQ(DebugLogger::awakecounter, 1);
    // Queued before the change of scene: the first logger is in the persistent scene, so its loop
    // goes on and the line still shows.
    DebugLogger::AddToList("still here", 0, nullptr);
    LoadEmptyScene("Next", 1);
    stepFrames(2);
    EXPECT_EQ(Lines().back()->text, "still here");
}

TEST_F(DebugLoggerTest, FloodsAreBounded) {
    MakeLogger();
    // No flush loop runs yet, so the queue can fill up to its limit and the next entry is refused.
    for (size_t i = 0; i < DebugLogger::kMaxQueuedEntries; ++i)
        ASSERT_TRUE(DebugLogger::AddToList("x", 0, nullptr));
    EXPECT_FALSE(DebugLogger::AddToList("one too many", 0, nullptr));
    EXPECT_TRUE(log().Contains(DebugLogger::kLostMessage));
    EXPECT_EQ(DebugLogger::OrderMsgList.size(), DebugLogger::kMaxQueuedEntries);
    DebugLogger::OrderMsgList.clear();

    // An action that keeps queueing more stops at the queue's limit instead of looping for ever.
    std::function<void()> again;
    int runs = 0;
    // Handled entries still count towards the limit until the pass ends, which is what stops the
    // chain. With a limit of 3, "start" and two "again" entries would run, and the third run's
    // AddToList would be refused.
    again = [&] {
        ++runs;
        DebugLogger::AddToList("again", 0, again);
    };
    DebugLogger::AddToList("start", 0, again);
    world().FindFirstComponent<DebugLogger>()->ForceScrollDown();
    stepFrames(1);
    EXPECT_EQ(static_cast<size_t>(runs), DebugLogger::kMaxQueuedEntries);
    EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
    // The view keeps the newest lines only.
    auto lines = Lines();
    EXPECT_EQ(lines.size(), DebugLogger::kMaxShownLines);
    stepFrames(1);
    EXPECT_EQ(DebugLogger::debugContainer.get()->children().size(), DebugLogger::kMaxShownLines);
}

TEST_F(DebugLoggerTest, AFailingActionIsLoggedAndTheLoopGoesOn) {
    MakeLogger()->ForceScrollDown();
    // The exception is contained to its own entry: "next" runs in the same pass, and "later" shows
    // that the loop itself did not end.
    DebugLogger::AddToList("bad", 0, [] { throw std::runtime_error("boom"); });
    DebugLogger::AddToList("next", 0, [&] { events.push_back("next"); });
    stepFrames(1);
    EXPECT_TRUE(log().Contains("boom"));
    DebugLogger::AddToList("later", 0, [&] { events.push_back("later"); });
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"next", "later"}));
}

TEST_F(DebugLoggerTest, FormatsTakeNumberedArguments) {
    struct Case {
        const char* format;
        std::optional<std::string> text;
    };
    const std::vector<std::string> args{"a", "b"};
    // Doubled braces stand for one literal brace. An index past the arguments, an unmatched brace,
    // an empty or non-numeric field and a number too large for an index give no text rather than a
    // partial one.
    for (Case c : {Case{"{0}-{1}-{0}", "a-b-a"}, Case{"{{0}} {1}", "{0} b"}, Case{"plain", "plain"},
                   Case{"{2}", std::nullopt}, Case{"{", std::nullopt}, Case{"}", std::nullopt},
                   Case{"{}", std::nullopt}, Case{"{0:x}", std::nullopt},
                   Case{"{99999999999999999999999}", std::nullopt}}) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(DebugLogger::Format(c.format, args), c.text);
    }
    MakeLogger();
    DebugLogger::DebugErrorFormat("{0} failed", {"ping"});
    EXPECT_EQ(Lines().back()->text, "ping failed");
    EXPECT_EQ(Lines().back()->color, DebugLogger::kErrorColor);
    DebugLogger::DebugLogFormat("{1}", {"only one"});
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(log().Contains("bad format"));
}

TEST_F(DebugLoggerTest, FadesTintImagesAndTheFirstLabel) {
    DebugLogger* logger = MakeLogger();
    DebugLogger::DebugLog("line", false);
    Lines()[0]->color.a = 0.f;
    logger->StartTask(logger->FadeIn());
    stepSeconds(2.1);
    auto* image = logger->object()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(Lines()[0]->color.a, 1.f);
    logger->StartTask(logger->FadeOut());
    stepSeconds(2.1);
    // FadeOut takes the image back to 0 but leaves the label's alpha at the 1 that FadeIn gave it,
    // so the two fades are not mirror images.
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    EXPECT_FLOAT_EQ(Lines()[0]->color.a, 1.f);
}

// The boot scene's own log, whose flush loop the shell starts.
class BootLogTest : public qvtest::BootShellTest {};

TEST_F(BootLogTest, LinesShowOnTheBootScenesLogOnceTheShellRuns) {
    // The queue is static, so the entry can be added before Boot starts the loop and is shown
    // afterwards with its level kept.
    DebugLogger::AddToList("before the shell", 2, nullptr);
    stepFrames(3);
    EXPECT_EQ(DebugLogger::OrderMsgList.size(), 1u);  // no flush loop yet
    Boot();
    EXPECT_TRUE(DebugLogger::OrderMsgList.empty());
    engine::Object* container = DebugLogger::debugContainer.get();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->children().size(), 1u);
    auto* label = container->children()[0]->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "before the shell");
    EXPECT_EQ(label->color, DebugLogger::kErrorColor);
    // The view starts hidden; a control that enables its canvas shows the lines.
    engine::Object* canvas = world().Find("DebugLogCanvas");
    ASSERT_NE(canvas, nullptr);
    // Dump leaves out a disabled canvas, so the line exists as an object but is not in the text.
    EXPECT_EQ(driver().Dump().find("before the shell"), std::string::npos);
    canvas->GetComponent<engine::Canvas>()->SetEnabled(true);
    EXPECT_NE(driver().Dump().find("label DebugLogger/Content/DebugMsg(Clone): before the shell"),
              std::string::npos)
        << driver().Dump();
}

}  // namespace
