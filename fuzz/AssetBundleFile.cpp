// Bundle files from the local cache: a file that parses serialises back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/bundles/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto assets = engine::AssetBundle::Parse(bytes);
    if (!assets) return 0;
    for (const auto& a : *assets) (void)engine::AssetBundle::ParseEffect(a);
    if (engine::AssetBundle::Serialize(*assets) != bytes) __builtin_trap();
    return 0;
}
