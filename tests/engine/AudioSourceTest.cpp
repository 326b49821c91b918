/*
 * Checks when a source starts, ends and records clips, using frame time instead of real sound. The
 * fixture loads an empty scene and puts one source in it; tests then step frames at 30 per second
 * and look at the playing state and the history.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/standins/AudioSource.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public qvtest::EngineTest {
protected:
    AudioSourceTest() {
        LoadEmptyScene();
        source = world().CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneOffClipEndsAfterItsLengthLoopingClipDoesNot) {
    source->setClip(AudioClip("hit", 0.5));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 0.5 s, which is 15 frames, so it still plays after 14 and ends on the next.
    stepFrames(14);  // 14/30 s
    EXPECT_TRUE(source->isPlaying());
    stepFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playing());

    source->setLoop(true);
    source->Play();
    stepSeconds(10);
    ASSERT_TRUE(source->playing());
    EXPECT_EQ(source->playing()->name(), "hit");
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndHistoryRecordsEveryStart) {
    source->setVolume(0.5f);
    source->setClip(AudioClip("a", 1));
    source->Play();
    stepFrames(20);
    source->Play();  // from the start again
    // 40 frames have passed, more than the clip's 30; it still plays only because the second Play
    // started it over.
    stepFrames(20);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOverlapping(AudioClip("ding", 0.2), 0.5f);
    EXPECT_EQ(source->clip()->name(), "a");  // a one-shot does not replace the clip
    source->setLoop(true);
    source->setClip(AudioClip("b", 1));
    EXPECT_FALSE(source->isPlaying());  // a new clip stops the old one
    source->Play();

    // Each start is kept with its own settings. "ding" has volume 0.25, its 0.5 times the source's
    // 0.5, and only "b" started after looping was switched on.
    std::vector<AudioSource::PlayRecord> expected = {{"a", false, false, 0.5f},
                                                     {"a", false, false, 0.5f},
                                                     {"ding", false, true, 0.25f},
                                                     {"b", true, false, 0.5f}};
    EXPECT_EQ(source->history(), expected);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsLogged) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "without a clip"));
    EXPECT_TRUE(source->history().empty());
}

}  // namespace
