/*
 * Runs the base class's chapter load unchanged, started as a task by index.
 */
#include "story/NewSampleChapter.h"

void NewSampleChapter::DownLoadChpater(int chapterIndex) { StartTask(LoadChaptersAsync(chapterIndex)); }

engine::Task NewSampleChapter::LoadChaptersAsync(int chapterIndex) {
    return SampleChapter0::LoadChaptersAsync(chapterIndex);
}
