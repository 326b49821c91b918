/*
 * Boots the game's scenes and plays a table of clip indexes through the shell's AudioController,
 * checking that each row ends with a named clip playing. The fixture's constructor does the whole
 * boot, so the test body can ask for GameLoop::Instance() at once. AudioType decides which of the
 * shell's two AudioSources a row is read back from. After the table, three sound effect clips are
 * compared by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/standins/AudioSource.h"
#include "scenes/GameScenes.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/GameLoop.h"
#include "support/EngineTest.h"

namespace {

class BootSceneAudioTest : public qvtest::EngineTest {
protected:
    BootSceneAudioTest() {
        // The scenes are registered before the load, because LoadScene(0) names its scene by build
        // index alone.
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
        // The GameLoop root is switched on by hand here. The frame stepped afterwards lets the
        // newly active object run before a test uses it.
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop") o->SetActive(true);
        }
        stepFrames(1);
    }
};

// Every clip index that a screen plays has a clip of its own in the boot scene's lists.
TEST_F(BootSceneAudioTest, EveryIndexTheScreensPlayHasAClip) {
    using AudioType = AudioController::AudioType;
    struct Case {
        AudioType type;
        int index;
        const char* user;
    };
    const Case cases[] = {
        {AudioType::Music, 0, "login"},
        {AudioType::Music, 1, "lobby"},
        {AudioType::Music, 2, "battle"},
        {AudioType::Music, 3, "park and slot machine"},
        {AudioType::SoundEffect, 0, "sowing"},
        {AudioType::SoundEffect, 1, "watering"},
        {AudioType::SoundEffect, 2, "harvest"},
        {AudioType::SoundEffect, 3, "boss intro"},
        {AudioType::SoundEffect, 4, "attack"},
        {AudioType::SoundEffect, 5, "prize wheel"},
        {AudioType::SoundEffect, 6, "prize wheel"},
        {AudioType::SoundEffect, 7, "prize wheel"},
        {AudioType::SoundEffect, 8, "reel start"},
        {AudioType::SoundEffect, 9, "reels spinning"},
        {AudioType::SoundEffect, 10, "prize"},
        {AudioType::SoundEffect, 11, "no prize"},
    };
    GameLoop* shell = GameLoop::Instance();
    ASSERT_NE(shell, nullptr);
    AudioController* audio = shell->audioController();
    ASSERT_NE(audio, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.index));
        engine::AudioSource* source =
            c.type == AudioType::Music ? shell->MusicAudioSource : shell->SoundEffectAudioSource;
        // Stopped before each play, so that isPlaying() below reports this row's call and not a
        // sound left running by the row before.
        source->Stop();
        audio->PlayAudio(c.type, c.index, false);
        ASSERT_TRUE(source->clip().has_value());
        EXPECT_FALSE(source->clip()->name().empty());
        EXPECT_TRUE(source->isPlaying());
    }
    // Checked once for the whole table. A clip that stayed on the source from an earlier row could
    // pass the has_value() check, while this message would still show the gap.
    EXPECT_FALSE(log().Contains("AudioController.PlayAudio: no clip"));
    // The farm's three clips are its own, not the lobby's button sounds.
    EXPECT_EQ(shell->SoundEffectAudio.at(0).name(), "SE_Sow");
    EXPECT_EQ(shell->SoundEffectAudio.at(1).name(), "SE_Water");
    EXPECT_EQ(shell->SoundEffectAudio.at(2).name(), "SE_Harvest");
}

}  // namespace
