// Bundle names from requests: a name that passes never reaches outside the bundle folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gameserver/BundleFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!qvtools::BundleFolder::IsSafeName(name)) return 0;
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos ||
        name.size() > qvtools::BundleFolder::kMaxNameBytes)
        __builtin_trap();
    return 0;
}
