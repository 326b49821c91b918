#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class StoryControlManager;

// The chapter loader of the script player: the chapter files' URLs and the start label of each
// level's story. For now a stand-in: a load fetches nothing and hands the label to the story
// driver's stand-in, which plays it at once.
class SampleChapter0 : public engine::Component {
public:
    std::vector<std::string> chapterUrlList;
    std::vector<std::string> startLabels;
    engine::Ref<StoryControlManager> driver;

    // Position of the label in startLabels, or -1.
    int IndexOfLabel(const std::string& label) const;
    // Frame-stepped: loads the chapters, then starts the scenario at start label `index`.
    engine::Task LoadChaptersAsync(int index);

    int loadCount() const { return loads_; }

private:
    int loads_ = 0;
};
