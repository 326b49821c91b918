/*
 * Turns text lines into UI driver calls, waits, dumps and screen shots. Enqueue stores lines
 * unparsed; Pump, meant to be called after each frame, takes them from the front and hands them
 * one at a time to Run, which calls Parse and switches on the command's kind. State that lasts
 * between frames is in framesLeft_, waitForPath_ and waitUntilNs_ (-1 when no time is set), and
 * Pump looks at these and at the driver's busy() before it takes another line. After quit the
 * queue is emptied and takes nothing more.
 */
#include "app/ClientCommands.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiDriver.h"

namespace {

using Kind = ClientCommands::Command::Kind;

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Splits at spaces; a double-quoted part keeps its spaces.
bool Tokenize(std::string_view line, std::vector<std::string>& tokens, std::string& error) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && Space(line[i])) ++i;
        if (i == line.size()) return true;
        std::string token;
        // Quotes may open and close inside a token, so ab"c d"e gives the one token abc de. A
        // backslash outside quotes is an ordinary character.
        while (i < line.size() && !Space(line[i])) {
            if (line[i] != '"') {
                token.push_back(line[i++]);
                continue;
            }
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                token.push_back(c);
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        }
        // Pushed even when empty: type PATH "" has two arguments and passes an empty text.
        tokens.push_back(std::move(token));
    }
}

// Takes text only if strtod uses all of it, so 2s fails, and out is written only on success. errno
// is cleared first because strtod does not reset it, and isfinite refuses inf and nan, which
// strtod would accept.
bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Digits only, no sign. The limit of 18 digits keeps v at or below 999999999999999999, which fits
// int64_t, so the multiplication cannot overflow before max is tested.
bool Count(const std::string& text, int64_t max, int64_t& out) {
    if (text.empty() || text.size() > 18) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    out = v;
    return true;
}

bool Coordinate(const std::string& text, float& out) {
    double v = 0;
    if (!Number(text, v) || std::fabs(v) > ClientCommands::kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Usage(const std::string& word) {
    if (word == "press") return "press PATH";
    if (word == "hold") return "hold PATH SECONDS | hold X Y SECONDS";
    if (word == "drag") return "drag PATH DX DY";
    if (word == "type") return "type PATH TEXT";
    if (word == "toggle") return "toggle PATH";
    if (word == "pick") return "pick PATH INDEX|TEXT";
    if (word == "tap") return "tap X Y";
    if (word == "wait") return "wait SECONDS | wait N frames | wait for PATH [SECONDS]";
    if (word == "shot") return "shot FILE";
    return word;
}

}  // namespace

ClientCommands::Parsed ClientCommands::Parse(std::string_view line) {
    Parsed parsed;
    if (line.size() > kMaxLineBytes) {
        parsed.error = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return parsed;
    }
    size_t first = 0;
    while (first < line.size() && Space(line[first])) ++first;
    // Neither a command nor an error is set, and Run passes over such a line silently. A # counts
    // only as the first character after blanks; later on it belongs to its token.
    if (first == line.size() || line[first] == '#') return parsed;

    std::vector<std::string> t;
    if (!Tokenize(line, t, parsed.error)) return parsed;
    std::string word = Lower(t[0]);
    size_t args = t.size() - 1;
    Command c;
    // Builds the error and returns parsed with no command; why, if given, goes before the usage. c
    // is not stored until the end of Parse, so a half-filled command never gets out.
    auto bad = [&](const std::string& why = {}) {
        parsed.error = (why.empty() ? std::string() : why + "; ") + "usage: " + Usage(word);
        return parsed;
    };

    if (word == "press" || word == "toggle") {
        if (args != 1) return bad();
        c.kind = word == "press" ? Kind::Press : Kind::Toggle;
        c.path = t[1];
    } else if (word == "hold" && args == 3) {
        // A screen point held, for what lies under no widget (the farm's plots).
        if (!Coordinate(t[1], c.point.x) || !Coordinate(t[2], c.point.y) || !Number(t[3], c.seconds) ||
            c.seconds < 0)
            return bad();
        c.kind = Kind::HoldPoint;
    } else if (word == "hold") {
        // Three arguments went to the branch above, so the argument count alone picks the form:
        // hold 540 960 2 is a point, hold Canvas/Login 2 a path.
        if (args != 2 || !Number(t[2], c.seconds) || c.seconds < 0) return bad();
        c.kind = Kind::Hold;
        c.path = t[1];
    } else if (word == "drag") {
        if (args != 3 || !Coordinate(t[2], c.point.x) || !Coordinate(t[3], c.point.y)) return bad();
        c.kind = Kind::Drag;
        c.path = t[1];
    } else if (word == "type") {
        if (args != 2) return bad("quote a text with spaces");
        c.kind = Kind::Type;
        c.path = t[1];
        c.text = t[2];
    } else if (word == "pick") {
        if (args != 2) return bad();
        c.path = t[1];
        int64_t index = 0;
        // Digits up to 1000000 mean an index and the rest a text: 3 gives index 3, while -1 and 3a
        // are taken as texts. Quotes make no difference, as Tokenize has removed them.
        if (Count(t[2], 1'000'000, index)) {
            c.kind = Kind::Pick;
            c.index = static_cast<int>(index);
        } else {
            c.kind = Kind::PickText;
            c.text = t[2];
        }
    } else if (word == "tap") {
        if (args != 2 || !Coordinate(t[1], c.point.x) || !Coordinate(t[2], c.point.y)) return bad();
        c.kind = Kind::Tap;
    } else if (word == "wait") {
        if (args == 1) {
            if (!Number(t[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds)
                return bad("at most " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds");
            c.kind = Kind::WaitSeconds;
        } else if ((args == 2 || args == 3) && Lower(t[1]) == "for") {
            c.kind = Kind::WaitFor;
            c.path = t[2];
            // The default goes in first and a third argument overwrites it, so wait for A holds up
            // to 30 seconds and wait for A 5 up to 5.
            c.seconds = kDefaultWaitForSeconds;
            if (args == 3 && (!Number(t[3], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds))
                return bad("at most " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds");
        } else if (args == 2 && (Lower(t[2]) == "frames" || Lower(t[2]) == "frame")) {
            if (!Count(t[1], kMaxWaitFrames, c.frames))
                return bad("at most " + std::to_string(kMaxWaitFrames) + " frames");
            c.kind = Kind::WaitFrames;
        } else {
            return bad();
        }
    } else if (word == "shot") {
        if (args != 1 || t[1].empty()) return bad("quote a path with spaces");
        c.kind = Kind::Shot;
        c.path = t[1];
    } else if (word == "dump" || word == "help" || word == "quit") {
        if (args != 0) return bad(word + " takes no arguments");
        c.kind = word == "dump" ? Kind::Dump : word == "help" ? Kind::Help : Kind::Quit;
    } else {
        parsed.error = "unknown command " + t[0] + " (help lists them)";
        return parsed;
    }
    parsed.command = std::move(c);
    return parsed;
}

std::string ClientCommands::Help() {
    return "commands (PATH is an object path such as InitCanvas/VersionText; quote texts with spaces):\n"
           "  press PATH              press a button or any widget\n"
           "  hold PATH SECONDS       press and hold\n"
           "  drag PATH DX DY         drag from the widget by a screen distance\n"
           "  type PATH TEXT          replace an input field's text\n"
           "  toggle PATH             flip a toggle\n"
           "  pick PATH INDEX|TEXT    choose a drop-down entry by number or by its text\n"
           "  tap X Y                 tap a screen point (1080 x 1920, origin bottom left)\n"
           "  wait SECONDS            hold the next commands\n"
           "  wait N frames\n"
           "  wait for PATH [SECONDS] hold the next commands until the widget is there (30 s at most)\n"
           "  dump                    what the player sees\n"
           "  shot FILE               what the player sees, drawn into a PNG file\n"
           "  help                    this list\n"
           "  quit                    leave the game";
}

ClientCommands::ClientCommands(engine::World& world, engine::UiDriver& driver, Output out)
    : world_(world), driver_(driver), out_(std::move(out)) {}

bool ClientCommands::Enqueue(std::string line) {
    if (quit_) return false;
    if (queue_.size() >= kMaxQueuedLines) {
        Report("too many commands waiting; line dropped");
        return false;
    }
    queue_.push_back(std::move(line));
    return true;
}

bool ClientCommands::idle() const {
    return queue_.empty() && waitUntilNs_ < 0 && waitForPath_.empty() && framesLeft_ == 0 && !driver_.busy();
}

void ClientCommands::Pump() {
    // One Pump uses up one frame. After wait 3 frames the next two calls leave 2 and 1 and return,
    // and the third reaches 0 and goes on to the queue in the same call.
    if (framesLeft_ > 0 && --framesLeft_ > 0) return;
    while (!quit_) {
        if (!waitForPath_.empty()) {
            bool there = driver_.Find(waitForPath_) != nullptr;
            // For this wait waitUntilNs_ is the deadline. A widget still missing then is reported,
            // but the lines after it run all the same. With 0 seconds the path is looked up once,
            // in the same Pump.
            if (!there && world_.clock().unscaledTimeNs() < waitUntilNs_) return;
            if (!there) Report(waitForPath_ + " did not appear");
            waitForPath_.clear();
            // Without this reset the block below would hold the queue until the deadline, for
            // instance 28 more seconds when the widget came after 2 of 30.
            waitUntilNs_ = -1;
        }
        if (waitUntilNs_ >= 0) {
            if (world_.clock().unscaledTimeNs() < waitUntilNs_) return;
            waitUntilNs_ = -1;
        }
        if (driver_.busy() || queue_.empty()) return;
        // Taken off the queue before it runs, since a quit command clears queue_ inside Run while
        // line is still in use.
        std::string line = std::move(queue_.front());
        queue_.pop_front();
        Run(line);
        // Nothing inside the loop tests framesLeft_, so without this return the next line would
        // run at once.
        if (framesLeft_ > 0) return;  // counted from the next frame on
    }
}

void ClientCommands::Report(const std::string& error) {
    if (out_) out_("! " + error);
}

void ClientCommands::Shot(const std::string& file) {
    engine::RenderTexture target(engine::Screen::width(), engine::Screen::height(), 24);
    if (!engine::UiRenderer::RenderScreen(world_, target)) {
        Report("shot: the screen could not be drawn");
        return;
    }
    // Drawing and encoding come before the file is opened, so if either fails an existing file
    // keeps its content.
    std::vector<uint8_t> png = engine::ImageCodec::EncodePng(target.ReadRgba());
    if (png.empty()) {
        Report("shot: the PNG could not be encoded");
        return;
    }
    // A relative name is the person's: the client's working folder is where they started it.
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) path = file;
    // An error from creating the folders is not looked at here; if the folder is missing, the open
    // fails and the stream test below reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing first flushes the buffer, so the test also catches a disk that fills up at the last
    // write. A failed open ends up there too, since the stream stays in its failed state.
    f.close();
    if (!f) {
        Report("shot: could not write " + path.string());
        return;
    }
    if (out_)
        out_("shot " + path.string() + " (" + std::to_string(target.width()) + " x " +
             std::to_string(target.height()) + ")");
}

void ClientCommands::Run(const std::string& line) {
    Parsed parsed = Parse(line);
    if (!parsed.command) {
        if (!parsed.error.empty()) Report(parsed.error);
        return;
    }
    if (out_) out_("> " + line);
    const Command& c = *parsed.command;
    // Waits, dump, shot, help and quit never assign this, so the test at the end relies on a
    // default Result counting as success.
    engine::UiDriver::Result result;
    switch (c.kind) {
        case Kind::Press:
            result = driver_.Press(c.path);
            break;
        case Kind::Hold:
            result = driver_.Hold(c.path, static_cast<float>(c.seconds));
            break;
        case Kind::HoldPoint:
            result = driver_.HoldPoint(c.point, static_cast<float>(c.seconds));
            break;
        case Kind::Drag:
            result = driver_.Drag(c.path, c.point);
            break;
        case Kind::Type:
            result = driver_.Type(c.path, c.text);
            break;
        case Kind::Toggle:
            result = driver_.Toggle(c.path);
            break;
        case Kind::Pick:
            result = driver_.Pick(c.path, c.index);
            break;
        case Kind::PickText:
            result = driver_.PickText(c.path, c.text);
            break;
        case Kind::Tap:
            result = driver_.TapPoint(c.point);
            break;
        case Kind::WaitSeconds:
            // An absolute time on the same clock that Pump compares with. Pump takes a line only
            // once the driver is no longer busy, so the wait starts after the gesture before it.
            waitUntilNs_ = world_.clock().unscaledTimeNs() + engine::Clock::SecondsToNs(c.seconds);
            break;
        case Kind::WaitFrames:
            framesLeft_ = c.frames;
            break;
        case Kind::WaitFor:
            waitForPath_ = c.path;
            waitUntilNs_ = world_.clock().unscaledTimeNs() + engine::Clock::SecondsToNs(c.seconds);
            break;
        case Kind::Dump: {
            std::string dump = driver_.Dump();
            if (out_) out_(dump.empty() ? "(nothing on screen)" : dump);
            break;
        }
        case Kind::Shot:
            Shot(c.path);
            break;
        case Kind::Help:
            if (out_) out_(Help());
            break;
        case Kind::Quit:
            quit_ = true;
            queue_.clear();
            engine::Application::Quit();
            break;
    }
    if (!result) Report(result.error);
}
