// Platform manifests from the bundle server: a manifest that parses names only safe bundles, and
// its dependency walk ends.
#include "engine/bundles/BundleManifest.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
// What a safe name means to the cache: relative, and no segment that is empty, "." or "..". A
// segment such as "..ene" is an ordinary folder name.
bool StaysInTheCache(std::string_view name) {
    if (name.empty()) return false;
    for (size_t start = 0;;) {
        size_t end = name.find('/', start);
        std::string_view seg = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto m = engine::BundleManifest::Parse(bytes);
    if (!m) return 0;
    for (const auto& e : m->entries()) {
        if (!engine::BundleManifest::IsSafeName(e.name) || !StaysInTheCache(e.name)) __builtin_trap();
        (void)m->GetAllDependencies(e.name);
    }
    if (m->Serialize() != bytes) __builtin_trap();
    return 0;
}
