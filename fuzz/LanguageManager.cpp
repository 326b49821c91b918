// Language text assets come from downloaded bundles: any bytes must parse without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/lang/LanguageManager.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    LanguageManager::Table table;
    LanguageManager::ParseTextAsset(std::string_view(reinterpret_cast<const char*>(data), size), table, "fuzz");
    return 0;
}
