/*
 * Writes the resolution list and the current screen size into a debug label at start, with the
 * list also going to the log. A separate task, started on request, waits a second, asks for a new
 * resolution and appends the size again. Label text goes through one helper, which skips the write
 * when the label reference is empty.
 */
#include "shell/devtools/TestUIScale.h"

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Label.h"

using engine::Screen;

std::string TestUIScale::Resolution::ToString() const {
    return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) +
           "Hz";
}

std::vector<TestUIScale::Resolution> TestUIScale::SupportedResolutions() { return {CurrentResolution()}; }

TestUIScale::Resolution TestUIScale::CurrentResolution() {
    return {Screen::width(), Screen::height(), Screen::refreshRate()};
}

void TestUIScale::OnFirstFrame() {
    resolutions = SupportedResolutions();
    for (const Resolution& r : resolutions) {
        std::string line =
            std::to_string(r.width) + "x" + std::to_string(r.height) + " : " + std::to_string(r.refreshRate);
        engine::Log::Info(line);
        Append(line + n);
    }
    Append("END" + n);
    AppendSize();
}

void TestUIScale::CallEEEE() { StartTask(EEEE()); }

engine::Task TestUIScale::EEEE() {
    Append("EEEE" + n);
    co_await engine::WaitSeconds(1.f);
    Screen::SetResolution(1080, 1920, true, 60);
    AppendSize();
}

void TestUIScale::Append(const std::string& text) {
    if (auto* label = textDebug.get()) label->text += text;
}

void TestUIScale::AppendSize() {
    // At 1080 by 1920 and 60 Hz this appends "1080x1920:1080 x 1920 @ 60Hz" and a line break.
    Append(std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ":" +
           CurrentResolution().ToString() + n);
}
