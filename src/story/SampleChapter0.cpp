#include "story/SampleChapter0.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "story/StoryControlManager.h"

int SampleChapter0::IndexOfLabel(const std::string& label) const {
    auto it = std::find(startLabels.begin(), startLabels.end(), label);
    return it == startLabels.end() ? -1 : static_cast<int>(it - startLabels.begin());
}

engine::Task SampleChapter0::LoadChaptersAsync(int index) {
    ++loads_;
    co_await engine::NextFrame{};
    std::string label;
    if (index >= 0 && static_cast<size_t>(index) < startLabels.size()) {
        label = startLabels[static_cast<size_t>(index)];
    } else {
        // No scenario to play; the driver still hands the level on rather than leave it waiting.
        engine::Log::Error("SampleChapter0.LoadChaptersAsync: no start label " + std::to_string(index));
    }
    if (StoryControlManager* d = driver.get()) {
        d->PlayScenario(label);
    } else {
        engine::Log::Error("SampleChapter0.LoadChaptersAsync: no story driver");
    }
}
