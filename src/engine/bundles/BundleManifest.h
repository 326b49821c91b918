#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform manifest: every bundle of a build, in a fixed order, with its content hash, its
// direct dependencies (by position), its file size and the file's SHA-256. The bytes start with a
// magic and a version, so a reply that is anything else is told apart.
class BundleManifest {
public:
    using Hash128 = std::array<uint8_t, 16>;
    using Sha = std::array<uint8_t, 32>;

    static constexpr std::string_view kMagic = "QVBMANIF";
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kMaxBytes = 8u << 20;
    static constexpr size_t kMaxEntries = 16384;
    static constexpr size_t kMaxNameBytes = 256;
    static constexpr size_t kMaxDependencies = 1024;  // per bundle

    struct Entry {
        std::string name;
        Hash128 hash{};
        std::vector<uint32_t> dependencies;  // positions of other entries
        uint64_t size = 0;
        Sha sha256{};
    };

    // Lower case, "/"-separated, no empty segment, no "." or "..", not absolute, no backslash,
    // only [a-z0-9_.-] in a segment: a name that passes stays inside the folder it is joined to.
    static bool IsSafeName(std::string_view name);

    // None (with the reason) for bytes that are not a whole, valid manifest: bad magic or
    // version, a limit passed, an unsafe or repeated name, a dependency out of range or on itself.
    static std::optional<BundleManifest> Parse(std::string_view bytes, std::string* error = nullptr);
    std::string Serialize() const;

    // False (with the reason) for an unsafe or repeated name or a dependency on itself; positions
    // past the end are caught when the bytes are parsed.
    bool Add(Entry entry, std::string* error = nullptr);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;
    // Every bundle that name needs, directly or not, in manifest order; itself excluded.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;

    static std::string HashToHex(const Hash128& hash);

private:
    bool Check(const Entry& e, size_t index, std::string* error) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
