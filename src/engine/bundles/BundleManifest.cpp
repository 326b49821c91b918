/*
 * Builds, reads and writes the manifest, and answers dependency queries over it. Parse and Add
 * both pass an entry through Check before it joins entries_, so names there fit IsSafeName and are
 * unique. Dependencies are positions in entries_, so the order of entries is part of the data:
 * Serialize writes them in that order, and Parse refuses positions outside the listed count.
 */
#include "engine/bundles/BundleManifest.h"

#include <algorithm>

#include "engine/bundles/ByteCursor.h"
#include "engine/bundles/Sha256.h"

namespace engine {
namespace {

// The result is false in every case, so Check and Add can return it directly, while Parse drops it
// with the comma operator and returns nullopt. A null error is fine.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool SafeSegmentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

}  // namespace

bool BundleManifest::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        std::string_view seg =
            name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A leading, trailing or doubled slash shows up as an empty segment: "/a", "a/" and "a//b"
        // all fail here.
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (!std::all_of(seg.begin(), seg.end(), SafeSegmentChar)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool BundleManifest::Check(const Entry& e, size_t index, std::string* error) const {
    if (!IsSafeName(e.name))
        return Fail(error, "bad bundle name \"" + e.name.substr(0, kMaxNameBytes) + "\"");
    if (e.dependencies.size() > kMaxDependencies) return Fail(error, e.name + ": too many dependencies");
    // Both callers pass the position the entry is about to take, so it is compared with everything
    // already listed.
    for (size_t i = 0; i < index; ++i)
        if (entries_[i].name == e.name) return Fail(error, e.name + ": listed twice");
    return true;
}

bool BundleManifest::Add(Entry entry, std::string* error) {
    if (entries_.size() >= kMaxEntries) return Fail(error, "too many bundles");
    if (!Check(entry, entries_.size(), error)) return false;
    // The new entry will take position entries_.size(), so that number means itself; larger ones
    // pass, since a later Add may supply them.
    for (uint32_t d : entry.dependencies)
        if (d == entries_.size()) return Fail(error, entry.name + ": depends on itself");
    entries_.push_back(std::move(entry));
    return true;
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() > kMaxBytes)
        return Fail(error, "manifest larger than " + std::to_string(kMaxBytes)), std::nullopt;
    ByteCursor in(bytes);
    std::string_view magic;
    uint32_t version = 0, count = 0;
    if (!in.Take(kMagic.size(), magic) || magic != kMagic)
        return Fail(error, "not a bundle manifest"), std::nullopt;
    if (!in.Read(version) || version != kVersion)
        return Fail(error,
                    "manifest version " + std::to_string(version) + " is not " + std::to_string(kVersion)),
               std::nullopt;
    if (!in.Read(count) || count > kMaxEntries) return Fail(error, "bad bundle count"), std::nullopt;
    BundleManifest m;
    // An entry's fixed fields take 2 + 16 + 8 + 32 + 4 = 62 bytes, so the bytes left bound the
    // reservation: a count of 16384 with 120 bytes left reserves 3 entries.
    m.entries_.reserve(std::min<size_t>(count, in.remaining() / 60 + 1));
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint16_t nameLen = 0;
        uint32_t depCount = 0;
        std::string_view name, hash, sha;
        if (!in.Read(nameLen) || nameLen > kMaxNameBytes || !in.Take(nameLen, name) || !in.Take(16, hash) ||
            !in.Read(e.size) || !in.Take(32, sha) || !in.Read(depCount))
            return Fail(error, "manifest cut short at bundle " + std::to_string(i)), std::nullopt;
        // Tested before the resize, at four bytes per position; it also means the unchecked Read
        // below cannot run out.
        if (depCount > kMaxDependencies || depCount > in.remaining() / 4)
            return Fail(error, "bad dependency count at bundle " + std::to_string(i)), std::nullopt;
        e.name.assign(name);
        std::copy(hash.begin(), hash.end(), e.hash.begin());
        std::copy(sha.begin(), sha.end(), e.sha256.begin());
        e.dependencies.resize(depCount);
        for (uint32_t& d : e.dependencies) {
            in.Read(d);
            // Compared with count rather than i, so an entry may depend on one listed later.
            if (d >= count || d == i) return Fail(error, e.name + ": dependency out of range"), std::nullopt;
        }
        if (!m.Check(e, i, error)) return std::nullopt;
        m.entries_.push_back(std::move(e));
    }
    if (in.remaining() != 0) return Fail(error, "bytes after the last bundle"), std::nullopt;
    return m;
}

std::string BundleManifest::Serialize() const {
    std::string out(kMagic);
    ByteCursor::Write(out, kVersion);
    ByteCursor::Write(out, static_cast<uint32_t>(entries_.size()));
    for (const Entry& e : entries_) {
        // Two bytes are enough because Check limits names to 256 bytes. The field order here has
        // to match the reads in Parse.
        ByteCursor::Write(out, static_cast<uint16_t>(e.name.size()));
        out += e.name;
        out.append(reinterpret_cast<const char*>(e.hash.data()), e.hash.size());
        ByteCursor::Write(out, e.size);
        out.append(reinterpret_cast<const char*>(e.sha256.data()), e.sha256.size());
        ByteCursor::Write(out, static_cast<uint32_t>(e.dependencies.size()));
        for (uint32_t d : e.dependencies) ByteCursor::Write(out, d);
    }
    return out;
}

// The pointer refers into entries_, so a later Add can invalidate it.
const BundleManifest::Entry* BundleManifest::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// An unknown name gives an empty list, the same as a bundle without dependencies. With 0 needing
// 2, 2 needing 1 and 1 needing 0, a query for 0 visits 2, then 1, finds 0 already seen, and
// returns the names at 1 and 2.
std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
    std::vector<std::string> out;
    size_t start = entries_.size();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) start = i;
    if (start == entries_.size()) return out;
    // Cycles are allowed in the bytes; the walk marks what it has seen, so it ends.
    std::vector<bool> seen(entries_.size(), false);
    std::vector<size_t> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
        size_t at = todo.back();
        todo.pop_back();
        // Add lets positions past the end through, so the range is tested again before seen is
        // indexed.
        for (uint32_t d : entries_[at].dependencies)
            if (d < entries_.size() && !seen[d]) {
                seen[d] = true;
                todo.push_back(d);
            }
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (seen[i] && i != start) out.push_back(entries_[i].name);
    return out;
}

std::string BundleManifest::HashToHex(const Hash128& hash) { return Sha256::ToHex(hash.data(), hash.size()); }

}  // namespace engine
