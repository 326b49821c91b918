// Preference files from disk: any bytes must give a first line within its limit or be unreadable
// (only when that line is over the limit), and any line must give a record or none, and a record
// written back must read as the same record.
#include "data/prefs/QZVJsonManager.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "data/prefs/UserLangData.h"
#include "engine/platform/Log.h"
#include "shell/audio/AudioController.h"

namespace {

template <class Record, class Same>
void RoundTrip(std::string_view line, Same same) {
    using Manager = QZV_Script::QZVJsonManager<Record>;
    auto record = Manager::FromJsonLine(line, "fuzz.json");
    if (!record) return;
    auto again = Manager::FromJsonLine(Manager::ToJsonLine(*record), "fuzz.json");
    if (!again || !same(*record, *again)) std::abort();
}

const std::string& FilePath() {
    static std::string path = [] {
        char folder[] = "/tmp/qv-fuzz-prefs-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        return std::string(folder) + "/fuzz.json";
    }();
    return path;
}

// The line ReadFirstLine must give, or none when that line is over the limit.
void FirstLine(std::string_view bytes) {
    using QZV_Script::QZVJsonFile;
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << bytes;
    std::string_view expected = bytes.substr(0, bytes.find('\n'));
    std::string line;
    auto result = QZVJsonFile::ReadFirstLine(FilePath(), line);
    if (expected.size() > QZVJsonFile::kMaxLineBytes) {
        if (result != QZVJsonFile::ReadResult::Unreadable) std::abort();
        return;
    }
    if (result != QZVJsonFile::ReadResult::Read || line != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view line(reinterpret_cast<const char*>(data), size);
    FirstLine(line);
    RoundTrip<AudioController::VolumeData>(line, [](const auto& a, const auto& b) {
        return a.MusicVolumeValue == b.MusicVolumeValue &&
               a.SoundEffectVolumeValue == b.SoundEffectVolumeValue;
    });
    RoundTrip<UserLangData>(line, [](const auto& a, const auto& b) { return a.userLang == b.userLang; });
    return 0;
}
