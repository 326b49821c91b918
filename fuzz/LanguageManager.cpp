// Language text assets come from downloaded bundles and the content folder: any bytes must parse
// without harm, and a built-in file is read exactly when it is within its limit.
#include "data/lang/LanguageManager.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace {

// A content folder of the fuzzer's own, holding texts/fuzz.txt.
const std::string& TextPath() {
    static std::string path = [] {
        char folder[] = "/tmp/qv-fuzz-texts-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        engine::Application::Current().contentPath = folder;
        std::filesystem::create_directories(std::string(folder) + "/" + LanguageManager::kBuiltInFolder);
        return std::string(folder) + "/" + LanguageManager::kBuiltInFolder + "fuzz.txt";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(TextPath(), std::ios::binary | std::ios::trunc) << bytes;
    auto asset = LanguageManager::BuiltInTextAsset("fuzz");
    if (static_cast<bool>(asset) != (size <= LanguageManager::kMaxTextAssetBytes)) std::abort();
    if (asset && *asset != bytes) std::abort();
    LanguageManager::Table table;
    LanguageManager::ParseTextAsset(bytes, table, "fuzz");
    return 0;
}
