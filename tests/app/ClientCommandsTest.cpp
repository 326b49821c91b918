#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ClientCommands.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiStyle.h"
#include "support/UiTest.h"

namespace {

using Kind = ClientCommands::Command::Kind;
using engine::UiBuilder;

struct GoodLine {
    const char* line;
    Kind kind;
    std::string path;
    std::string text;
};

TEST(ClientCommandsParse, ReadsEachCommandWithItsArguments) {
    const GoodLine cases[] = {
        {"press Canvas/Ok", Kind::Press, "Canvas/Ok", ""},
        {"  PRESS   Canvas/Ok  ", Kind::Press, "Canvas/Ok", ""},
        {R"(press "Main Camera/Canvas/Ok")", Kind::Press, "Main Camera/Canvas/Ok", ""},
        {"toggle Canvas/Remember", Kind::Toggle, "Canvas/Remember", ""},
        {R"(type Canvas/Email "a b \"c\" \\ d")", Kind::Type, "Canvas/Email", R"(a b "c" \ d)"},
        {R"(type Canvas/Email "")", Kind::Type, "Canvas/Email", ""},
        {"pick Canvas/Region Asia", Kind::PickText, "Canvas/Region", "Asia"},
        {"hold Canvas/Ok 1.5", Kind::Hold, "Canvas/Ok", ""},
        {"hold 420 645 0.5", Kind::HoldPoint, "", ""},
        {"drag Canvas/List 0 -300", Kind::Drag, "Canvas/List", ""},
        {"tap 540 960", Kind::Tap, "", ""},
        {"wait 0.5", Kind::WaitSeconds, "", ""},
        {"wait 12 frames", Kind::WaitFrames, "", ""},
        {"wait for Popups/PopupError", Kind::WaitFor, "Popups/PopupError", ""},
        {"wait FOR \"A B/C\" 5", Kind::WaitFor, "A B/C", ""},
        {"dump", Kind::Dump, "", ""},
        {R"(shot "out dir/screen.png")", Kind::Shot, "out dir/screen.png", ""},
        {"help", Kind::Help, "", ""},
        {"quit\r", Kind::Quit, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ClientCommands::Parse(c.line);
        ASSERT_TRUE(parsed.command) << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind);
        EXPECT_EQ(parsed.command->path, c.path);
        EXPECT_EQ(parsed.command->text, c.text);
    }
    auto pick = ClientCommands::Parse("pick Canvas/Region 2");
    ASSERT_TRUE(pick.command);
    EXPECT_EQ(pick.command->kind, Kind::Pick);
    EXPECT_EQ(pick.command->index, 2);
    auto drag = ClientCommands::Parse("drag Canvas/List 10 -300");
    EXPECT_FLOAT_EQ(drag.command->point.x, 10.f);
    EXPECT_FLOAT_EQ(drag.command->point.y, -300.f);
    EXPECT_EQ(ClientCommands::Parse("wait 12 frames").command->frames, 12);
    EXPECT_DOUBLE_EQ(ClientCommands::Parse("hold X 1.5").command->seconds, 1.5);
}

TEST(ClientCommandsParse, BlankLinesAndCommentsAreNothing) {
    for (const char* line : {"", "   ", "\t\r", "# press Canvas/Ok", "   # note"}) {
        auto parsed = ClientCommands::Parse(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(ClientCommandsParse, RefusesBadLinesWithAReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"jump", "unknown command jump"},
        {"press", "usage: press PATH"},
        {"press a b", "usage: press PATH"},
        {R"(press "Canvas/Ok)", "quote is not closed"},
        {"type Canvas/Email two words", "quote a text with spaces"},
        {"wait", "usage: wait"},
        {"wait -1", "at most 3600 seconds"},
        {"wait 3601", "at most 3600 seconds"},
        {"wait nan", "at most"},
        {"wait inf", "at most"},
        {"wait 1e999", "at most"},
        {"wait 2 days", "usage: wait"},
        {"wait 999999 frames", "at most 108000 frames"},
        {"wait -3 frames", "at most"},
        {"wait for", "usage: wait"},
        {"wait for Canvas/Ok -1", "at most 3600 seconds"},
        {"wait for Canvas/Ok 3601", "at most 3600 seconds"},
        {"wait for Canvas/Ok soon", "at most"},
        {"tap 1 nan", "usage: tap X Y"},
        {"tap 1 1e9", "usage: tap X Y"},
        {"drag X 1", "usage: drag"},
        {"hold X -1", "usage: hold"},
        {"hold 1 nan 1", "usage: hold"},
        {"hold 1 1 -1", "usage: hold"},
        {"dump now", "takes no arguments"},
        {"shot", "usage: shot FILE"},
        {"shot a b", "usage: shot FILE"},
        {std::string(ClientCommands::kMaxLineBytes + 1, 'x'), "line longer than"},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line.substr(0, 40));
        auto parsed = ClientCommands::Parse(line);
        EXPECT_FALSE(parsed.command);
        EXPECT_NE(parsed.error.find(why), std::string::npos) << parsed.error;
    }
}

class ClientCommandsRun : public qvtest::UiTest {
protected:
    ClientCommandsRun() : commands(world(), driver(), [this](const std::string& s) { out.push_back(s); }) {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        status = UiBuilder::CreateLabel(canvas, "Status", "idle", {0.f, 800.f}, {600.f, 100.f});
        ok = UiBuilder::CreateButton(canvas, "Ok", "Sign in", {0.f, 0.f}, {300.f, 100.f});
        email = UiBuilder::CreateInputField(canvas, "Email", {0.f, 300.f}, {600.f, 100.f});
        remember = UiBuilder::CreateToggle(canvas, "Remember", "Remember me", {0.f, -300.f}, {400.f, 80.f});
        region = UiBuilder::CreateDropdown(canvas, "Region", {0.f, -450.f}, {400.f, 80.f}, {"None", "Asia"});
        ok->onClick.AddListener([this] {
            ++clicks;
            status->text = "signed in";
        });
        stepFrames(1);
    }
    void Run(const std::vector<std::string>& lines, int frames = 10) {
        for (const auto& l : lines) commands.Enqueue(l);
        for (int i = 0; i < frames; ++i) {
            commands.Pump();
            stepFrames(1);
        }
        commands.Pump();
    }
    bool Printed(const std::string& text) const {
        for (const auto& s : out) {
            if (s.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> out;
    ClientCommands commands;
    engine::Label* status = nullptr;
    engine::Button* ok = nullptr;
    engine::InputField* email = nullptr;
    engine::Toggle* remember = nullptr;
    engine::Dropdown* region = nullptr;
    int clicks = 0;
};

TEST_F(ClientCommandsRun, RunsLinesInOrderEachAfterTheGestureBeforeIt) {
    Run({"type Canvas/Email \"me@example.com\"", "toggle Canvas/Remember", "pick Canvas/Region Asia",
         "press Canvas/Ok", "dump"});
    EXPECT_EQ(email->text(), "me@example.com");
    EXPECT_TRUE(remember->isOn());
    EXPECT_EQ(region->value(), 1);
    EXPECT_EQ(clicks, 1);
    // The dump came after the press had landed.
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find("label Status: signed in"), std::string::npos) << out.back();
    EXPECT_NE(out.back().find("toggle Remember [on]"), std::string::npos);
    EXPECT_TRUE(commands.idle());
    EXPECT_EQ(out.front(), "> type Canvas/Email \"me@example.com\"");
}

TEST_F(ClientCommandsRun, RefusalsAreReportedAndTheNextLinesStillRun) {
    ok->interactable = false;
    Run({"press Canvas/Missing", "press Canvas/Ok", "jump", "tap 540 960"});
    EXPECT_TRUE(Printed("! no active object at Canvas/Missing"));
    EXPECT_TRUE(Printed("! Canvas/Ok is not interactable"));
    EXPECT_TRUE(Printed("! unknown command jump"));
    EXPECT_TRUE(Printed("> tap 540 960"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClientCommandsRun, WaitsHoldTheNextLinesOnTheEngineClock) {
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            stepFrames(1);
            commands.Pump();
        }
    };
    commands.Enqueue("wait 1");
    commands.Enqueue("type Canvas/Email seconds");
    commands.Pump();
    steps(29);
    EXPECT_EQ(email->text(), "");
    steps(1);  // 1 s = 30 frames later
    EXPECT_EQ(email->text(), "seconds");

    commands.Enqueue("wait 3 frames");
    commands.Enqueue("type Canvas/Email frames");
    commands.Pump();
    steps(2);
    EXPECT_EQ(email->text(), "seconds");
    steps(1);
    EXPECT_EQ(email->text(), "frames");
    EXPECT_TRUE(commands.idle());
}

TEST_F(ClientCommandsRun, WaitForHoldsTheNextLinesUntilTheWidgetIsThereOrItsTimeIsUp) {
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            stepFrames(1);
            commands.Pump();
        }
    };
    ok->object()->SetActive(false);
    commands.Enqueue("wait for Canvas/Ok");
    commands.Enqueue("press Canvas/Ok");
    commands.Pump();
    steps(60);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(commands.idle());
    ok->object()->SetActive(true);
    steps(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Printed("did not appear"));

    // Its time up, the next lines run and say so.
    commands.Enqueue("wait for Canvas/Missing 1");
    commands.Enqueue("type Canvas/Email after");
    commands.Pump();
    steps(29);
    EXPECT_EQ(email->text(), "");
    steps(2);
    EXPECT_TRUE(Printed("! Canvas/Missing did not appear"));
    EXPECT_EQ(email->text(), "after");
    EXPECT_TRUE(commands.idle());
    EXPECT_EQ(ClientCommands::Parse("wait for Canvas/Ok").command->seconds,
              ClientCommands::kDefaultWaitForSeconds);
}

TEST_F(ClientCommandsRun, QuitAsksTheApplicationAndDropsTheRest) {
    Run({"quit", "press Canvas/Ok"}, 3);
    EXPECT_TRUE(commands.quitRequested());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(commands.Enqueue("dump"));
}

TEST_F(ClientCommandsRun, AFullQueueRefusesMoreLines) {
    for (size_t i = 0; i < ClientCommands::kMaxQueuedLines; ++i) ASSERT_TRUE(commands.Enqueue("dump"));
    EXPECT_FALSE(commands.Enqueue("dump"));
    EXPECT_TRUE(Printed("! too many commands waiting"));
    EXPECT_EQ(commands.queued(), ClientCommands::kMaxQueuedLines);
}

TEST_F(ClientCommandsRun, ShotWritesWhatThePlayerSeesAsAPngOfTheScreensSize) {
    std::string file = dataDir() + "/shots/screen.png";
    Run({"shot " + file});
    ASSERT_TRUE(Printed("shot " + file + " (1080 x 1920)")) << (out.empty() ? "" : out.back());
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<engine::RgbaImage> image = engine::ImageCodec::Decode(bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1080);
    ASSERT_EQ(image->height, 1920);
    auto pixel = [&](int x, int screenY) {
        const uint8_t* p =
            image->pixels.data() + (static_cast<size_t>(1919 - screenY) * 1080 + static_cast<size_t>(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // No camera: the screen is black; the button's image fills its rectangle in the button look.
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{0, 0, 0, 255}));
    const engine::Color button = engine::UiStyle::palette().button;
    std::vector<int> inside = pixel(540 - 140, 960 + 40);
    const float want[] = {button.r, button.g, button.b, 1.f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(inside[i], want[i] * 255.f, 1.0) << i;
    // The status label ("idle", 600 x 100 at y 800 above the centre) leaves ink on the black.
    int ink = 0;
    for (int y = 1710; y < 1810; ++y) {
        for (int x = 240; x < 840; ++x) {
            if (pixel(x, y)[0] > 60) ++ink;
        }
    }
    EXPECT_GT(ink, 20);
}

TEST_F(ClientCommandsRun, ARelativeShotLandsInTheWorkingFolderAndSaysWhereItWrote) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::path here = std::filesystem::path(dataDir()) / "started-here";
    std::filesystem::create_directories(here);
    std::filesystem::current_path(here);
    Run({"shot pictures/login.png"});
    std::filesystem::current_path(before);
    std::filesystem::path written = std::filesystem::canonical(here) / "pictures" / "login.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(written));
    EXPECT_TRUE(Printed("shot " + written.string() + " (1080 x 1920)")) << (out.empty() ? "" : out.back());
}

TEST_F(ClientCommandsRun, AShotThatCannotBeWrittenIsReported) {
    std::string blocker = dataDir() + "/file";
    std::ofstream(blocker) << "x";
    Run({"shot " + blocker + "/under/a/file.png", "dump"});
    EXPECT_TRUE(Printed("! shot: could not write"));
    EXPECT_TRUE(Printed("label Status: idle")) << "the next line still runs";
}

}  // namespace
