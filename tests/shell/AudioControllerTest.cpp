/*
 * Checks how AudioController keeps two volumes in a JSON file and plays clips on a music source
 * and an effects source. Build() fills a controller, points it at the fixture's sources and runs
 * Initial(), which reads or creates the volume file and applies stored volumes. A test that needs
 * an existing file therefore writes it before calling Build(). The sources belong to the fixture's
 * scene, so they outlive a controller and carry their volumes into the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/standins/AudioSource.h"
#include "shell/audio/AudioController.h"
#include "support/EngineTest.h"

namespace {

using AudioType = AudioController::AudioType;
// Part of volumePath(), so it has to match the folder the controller uses, or prepared files would
// go unread.
const char* kFolder = "Scripts/00.Core/JsonData";

// A path that cannot be opened gives an empty string, not an error. Binary mode keeps line endings
// as they are, so golden comparisons are byte for byte.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names carry the index: Clips("music", 4) gives music0 to music3, so a name shows which entry was
// played.
std::vector<engine::AudioClip> Clips(const std::string& prefix, int n) {
    std::vector<engine::AudioClip> out;
    for (int i = 0; i < n; ++i) out.emplace_back(prefix + std::to_string(i), 2.0);
    return out;
}

// The shell's audio set-up: two sources on one object, the clip lists, then Initial().
class AudioControllerTest : public qvtest::EngineTest {
protected:
    AudioControllerTest() {
        LoadEmptyScene();
        engine::Object* shell = world().CreateObject("GameLoop");
        music = shell->AddComponent<engine::AudioSource>();
        effects = shell->AddComponent<engine::AudioSource>();
        // Neither start volume is 1, the stored default, so an untouched source can be told from
        // one that was given the stored value.
        music->setVolume(0.6f);
        effects->setVolume(0.4f);
    }

    // Lists and sources are set before Initial() because it uses both: it takes the lobby tracks
    // from the music list and passes stored volumes to the sources.
    std::unique_ptr<AudioController> Build(int musicClips = 4, int effectClips = 10) {
        auto audio = std::make_unique<AudioController>(1234u);
        audio->_musicAudio = Clips("music", musicClips);
        audio->_soundEffectAudio = Clips("effect", effectClips);
        audio->_musicAudioSource = music;
        audio->_soundEffectAudioSource = effects;
        audio->Initial();
        return audio;
    }

    std::string volumePath() const { return dataDir() + "/persistent/" + kFolder + "/VolumeData.json"; }
    std::string golden(const std::string& name) const {
        return ReadAll(std::string(QV_TEST_DATA_DIR) + "/prefs/" + name);
    }
    static std::string playing(const engine::AudioSource* s) {
        auto clip = s->playing();
        return clip ? clip->name() : "";
    }

    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
};

TEST_F(AudioControllerTest, FirstRunStoresFullVolumeAndLeavesTheSourcesAlone) {
    auto audio = Build();
    EXPECT_EQ(ReadAll(volumePath()), golden("VolumeData-first-run.json"));
    EXPECT_EQ(audio->GetVolumeValue(AudioType::Music), 1.f);
    EXPECT_EQ(audio->GetVolumeValue(AudioType::SoundEffect), 1.f);
    EXPECT_EQ(music->volume(), 0.6f);
    EXPECT_EQ(effects->volume(), 0.4f);
    // Initial() took the first two of the four music clips as lobby tracks; the index is still -1
    // because none has been drawn.
    ASSERT_EQ(audio->ramdomAudio().size(), 2u);
    EXPECT_EQ(audio->ramdomAudio()[1].name(), "music1");
    EXPECT_EQ(audio->currentMusic(), -1);
}

TEST_F(AudioControllerTest, StoredVolumesReachTheSourcesAndSurviveARestart) {
    std::filesystem::create_directories(std::filesystem::path(volumePath()).parent_path());
    std::filesystem::copy_file(std::string(QV_TEST_DATA_DIR) + "/prefs/VolumeData.json", volumePath());
    auto audio = Build();
    EXPECT_EQ(music->volume(), 0.3f);
    EXPECT_EQ(effects->volume(), 0.8f);

    // Saving changes what is stored, not what plays.
    audio->PlayAudio(AudioType::Music, 0, true);
    audio->SaveVolumeValue(0.2f, 0.5f);
    EXPECT_EQ(audio->GetVolumeValue(AudioType::Music), 0.2f);
    EXPECT_EQ(audio->GetVolumeValue(AudioType::SoundEffect), 0.5f);
    EXPECT_EQ(music->volume(), 0.3f);
    // Pins the text as well as the value: 0.2f widened to double and printed in full would read
    // 0.200000003 and fail here.
    EXPECT_EQ(ReadAll(volumePath()), "{\"MusicVolumeValue\":0.2,\"SoundEffectVolumeValue\":0.5}\n");

    // A new shell reads them back.
    audio.reset();
    // Moves both sources off their old values, so the 0.2 and 0.5 expected below can come only
    // from the file.
    music->setVolume(1.f);
    effects->setVolume(1.f);
    auto restarted = Build();
    EXPECT_EQ(restarted->GetVolumeValue(AudioType::Music), 0.2f);
    EXPECT_EQ(music->volume(), 0.2f);
    EXPECT_EQ(effects->volume(), 0.5f);
}

TEST_F(AudioControllerTest, CorruptVolumeFileActsAsFirstRun) {
    std::filesystem::create_directories(std::filesystem::path(volumePath()).parent_path());
    // The JSON breaks off inside a number. The temporary stream closes at the end of this
    // statement, so the text is on disk before Build() reads it.
    std::ofstream(volumePath()) << "{\"MusicVolumeValue\":0.";
    auto audio = Build();
    EXPECT_TRUE(log().Contains("QZVJsonManager.Load Failed!"));
    EXPECT_EQ(audio->GetVolumeValue(AudioType::Music), 1.f);
    EXPECT_EQ(music->volume(), 0.6f);
    EXPECT_EQ(ReadAll(volumePath()), golden("VolumeData-first-run.json"));
}

TEST_F(AudioControllerTest, VolumesOutsideZeroToOneInTheFileAreClamped) {
    struct Case {
        const char* file;
        float music;
        float effects;
    };
    const Case cases[] = {
        {"{\"MusicVolumeValue\":1.7,\"SoundEffectVolumeValue\":-0.2}", 1.f, 0.f},
        {"{\"MusicVolumeValue\":-3,\"SoundEffectVolumeValue\":250}", 0.f, 1.f},
        {"{\"MusicVolumeValue\":0.3,\"SoundEffectVolumeValue\":1}", 0.3f, 1.f},
    };
    std::filesystem::create_directories(std::filesystem::path(volumePath()).parent_path());
    // Getter and source must agree on the clamped value: -3 becomes 0, 250 becomes 1, and 0.3
    // passes unchanged. The sources are shared, so a later case starts with the volumes the
    // previous one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(volumePath(), std::ios::trunc) << c.file;
        auto audio = Build();
        EXPECT_EQ(audio->GetVolumeValue(AudioType::Music), c.music);
        EXPECT_EQ(audio->GetVolumeValue(AudioType::SoundEffect), c.effects);
        EXPECT_EQ(music->volume(), c.music);
        EXPECT_EQ(effects->volume(), c.effects);
    }
}

TEST_F(AudioControllerTest, SetVolumeChangesOnlyThatSource) {
    auto audio = Build();
    audio->Set_Volume(AudioType::Music, 0.3f);
    EXPECT_EQ(music->volume(), 0.3f);
    EXPECT_EQ(effects->volume(), 0.4f);
    audio->Set_Volume(AudioType::SoundEffect, 0.9f);
    EXPECT_EQ(effects->volume(), 0.9f);
    EXPECT_EQ(audio->GetVolumeValue(AudioType::SoundEffect), 1.f);  // not stored
}

TEST_F(AudioControllerTest, ScreensGetTheirClipsOnTheRightSource) {
    struct Case {
        AudioType type;
        int sort;
        bool loop;
        const char* clip;
    };
    const Case cases[] = {
        {AudioType::Music, 0, true, "music0"},          // login
        {AudioType::Music, 2, true, "music2"},          // battle
        {AudioType::Music, 3, true, "music3"},          // park, slot machine
        {AudioType::SoundEffect, 3, false, "effect3"},  // battle
        {AudioType::SoundEffect, 4, false, "effect4"},
        {AudioType::SoundEffect, 9, true, "effect9"},   // reels spinning
        {AudioType::SoundEffect, 8, false, "effect8"},  // reels stop
    };
    auto audio = Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::AudioSource* mine = c.type == AudioType::Music ? music : effects;
        engine::AudioSource* other = c.type == AudioType::Music ? effects : music;
        std::string otherBefore = playing(other);
        audio->PlayAudio(c.type, c.sort, c.loop);
        EXPECT_EQ(playing(mine), c.clip);
        EXPECT_EQ(mine->loop(), c.loop);
        EXPECT_EQ(playing(other), otherBefore);
    }
    // A new effect cuts off the one before; a one-off ends after its length.
    audio->PlayAudio(AudioType::SoundEffect, 5, false);
    EXPECT_EQ(playing(effects), "effect5");
    // Just over the 2 seconds that Clips() gives a clip, so the unlooped effect has run out.
    stepSeconds(2.1);
    EXPECT_EQ(playing(effects), "");

    // PlayAudioSP takes the clip itself instead of an index, so it can play one that is in neither
    // list.
    audio->PlayAudioSP(AudioType::Music, engine::AudioClip("boss", 60), true);
    EXPECT_EQ(playing(music), "boss");
    audio->StopAudio(AudioType::Music);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioControllerTest, LobbyMusicIsEitherOfTheFirstTwoTracksAtRandom) {
    auto audio = Build();
    std::map<std::string, int> counts;
    const int draws = 400;
    for (int i = 0; i < draws; ++i) {
        // Index -1 asks for a random lobby track, and currentMusic() then gives its position in
        // ramdomAudio().
        audio->PlayAudio(AudioType::Music, -1, true);
        ASSERT_TRUE(music->loop());
        ++counts[playing(music)];
        EXPECT_EQ(audio->ramdomAudio()[audio->currentMusic()].name(), playing(music));
    }
    // The size is checked before the lookups below, because operator[] on a map inserts a missing
    // key and would hide a track that was never drawn. The bound is 400 * 4 / 10 = 160, so each
    // track needs at least 161 draws.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts["music0"], draws * 4 / 10);
    EXPECT_GT(counts["music1"], draws * 4 / 10);
}

TEST_F(AudioControllerTest, BadIndexesAndMissingSourcesAreLoggedNotFatal) {
    auto audio = Build(1, 3);
    EXPECT_TRUE(log().Contains("fewer than two clips"));
    EXPECT_EQ(audio->ramdomAudio().size(), 1u);

    audio->PlayAudio(AudioType::Music, 0, true);
    // With three effects the valid indexes are 0 to 2, so 3 is the first one past the end. The log
    // is cleared on each pass so that an earlier message cannot satisfy the check.
    for (int sort : {3, 99, -2}) {
        log().Clear();
        audio->PlayAudio(AudioType::SoundEffect, sort, false);
        EXPECT_TRUE(log().Contains("no clip")) << sort;
        EXPECT_FALSE(effects->isPlaying());
    }
    audio->PlayAudio(AudioType::Music, -1, true);  // the one lobby track there is
    EXPECT_EQ(playing(music), "music0");

    world().Destroy(effects);
    log().Clear();
    // Each of these three calls has to log the lost source exactly once, which gives the count of
    // 3.
    audio->PlayAudio(AudioType::SoundEffect, 0, false);
    audio->Set_Volume(AudioType::SoundEffect, 0.1f);
    audio->StopAudio(AudioType::SoundEffect);
    EXPECT_EQ(log().Count("no audio source"), 3);
}

}  // namespace
