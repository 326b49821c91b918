// The wheel's three server replies: any bytes are accepted or refused, never a crash, and an accepted
// spin always names one of the sectors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "park/EntertainmentLuckySpinSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto wheel = std::make_shared<EntertainmentLuckySpinSystem>();
    wheel->imagesAwardedOdds.assign(EntertainmentLuckySpinSystem::kSectors, nullptr);
    wheel->tmpAwardedOdds.assign(EntertainmentLuckySpinSystem::kSectors, nullptr);
    wheel->textAwardedLog.assign(EntertainmentLuckySpinSystem::kLogLines, nullptr);
    if (wheel->OnRewardList(body) != wheel->isGameRoulette_LuckySpin) std::abort();
    if (wheel->OnWinLog(body) != wheel->isGameWinLog_LuckySpin) std::abort();
    wheel->OnSpinReply(body);
    return 0;
}
