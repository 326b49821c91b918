// Platform manifests from the bundle server: a manifest that parses names only safe bundles, and
// its dependency walk ends.
#include "engine/bundles/BundleManifest.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto m = engine::BundleManifest::Parse(bytes);
    if (!m) return 0;
    for (const auto& e : m->entries()) {
        if (!engine::BundleManifest::IsSafeName(e.name) || e.name.find("..") == 0) __builtin_trap();
        (void)m->GetAllDependencies(e.name);
    }
    if (m->Serialize() != bytes) __builtin_trap();
    return 0;
}
