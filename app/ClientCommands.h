#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class UiDriver;
class World;
}  // namespace engine

// The client's command interpreter: the headless stand-in for touch input. A person or a script
// sends lines ("press Canvas/Login", "wait 2", "dump"); each runs through the UI driver once the
// gesture before it has ended, and a wait holds the lines after it. Results, the driver's refusals
// and dumps go to the output.
class ClientCommands {
public:
    using Output = std::function<void(const std::string&)>;

    // Limits on what a script or a person may ask.
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxQueuedLines = 65536;
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr int64_t kMaxWaitFrames = 108000;  // an hour at 30 fps
    // How long "wait for PATH" holds the commands when it names no time.
    static constexpr double kDefaultWaitForSeconds = 30;
    static constexpr float kMaxCoordinate = 100000.f;  // tap points and drag distances

    struct Command {
        enum class Kind {
            Press,
            Hold,
            HoldPoint,
            Drag,
            Type,
            Toggle,
            Pick,
            PickText,
            Tap,
            WaitSeconds,
            WaitFrames,
            WaitFor,
            Dump,
            Shot,
            Help,
            Quit
        };
        Kind kind = Kind::Dump;
        std::string path;
        std::string text;
        int index = 0;
        double seconds = 0;
        int64_t frames = 0;
        engine::Vector2 point;  // the tap or hold point, or the drag distance
    };
    struct Parsed {
        std::optional<Command> command;  // none for a blank line or a comment, or on error
        std::string error;               // empty when the line is good
    };

    // One line: a command word and its arguments, split at spaces; double quotes keep spaces
    // (\" and \\ inside them). Blank lines and lines starting with "#" are nothing.
    static Parsed Parse(std::string_view line);
    static std::string Help();

    ClientCommands(engine::World& world, engine::UiDriver& driver, Output out);

    // Queues a line; false (reported) when the queue is full or quit was asked.
    bool Enqueue(std::string line);
    // Runs queued lines after a frame until one has to wait: a gesture still running, a wait.
    void Pump();
    // Nothing queued and nothing running.
    bool idle() const;
    bool quitRequested() const { return quit_; }
    size_t queued() const { return queue_.size(); }

private:
    void Run(const std::string& line);
    void Report(const std::string& error);
    void Shot(const std::string& file);

    engine::World& world_;
    engine::UiDriver& driver_;
    Output out_;
    std::deque<std::string> queue_;
    int64_t waitUntilNs_ = -1;
    int64_t framesLeft_ = 0;
    std::string waitForPath_;  // held until this widget is there (or waitUntilNs_ passes)
    bool quit_ = false;
};
