// Preference lines from disk: any bytes must give a record or none, and a record written back
// must read as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/audio/AudioController.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/platform/Log.h"

namespace {

template <class Record, class Same>
void RoundTrip(std::string_view line, Same same) {
    using Manager = QZV_Script::QZVJsonManager<Record>;
    auto record = Manager::FromJsonLine(line, "fuzz.json");
    if (!record) return;
    auto again = Manager::FromJsonLine(Manager::ToJsonLine(*record), "fuzz.json");
    if (!again || !same(*record, *again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view line(reinterpret_cast<const char*>(data), size);
    RoundTrip<AudioController::VolumeData>(line, [](const auto& a, const auto& b) {
        return a.MusicVolumeValue == b.MusicVolumeValue && a.SoundEffectVolumeValue == b.SoundEffectVolumeValue;
    });
    RoundTrip<UserLangData>(line, [](const auto& a, const auto& b) { return a.userLang == b.userLang; });
    return 0;
}
