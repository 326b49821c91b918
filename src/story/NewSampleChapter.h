#pragma once
#include "story/SampleChapter0.h"

// A second chapter loader with the same load task. Nothing in the game refers to it.
class NewSampleChapter : public SampleChapter0 {
public:
    void DownLoadChpater(int chapterIndex);
    engine::Task LoadChaptersAsync(int chapterIndex) override;
};
