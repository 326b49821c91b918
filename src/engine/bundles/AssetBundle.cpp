/*
 * Reads and writes asset bundles in a binary format, and keeps a registry of the loaded ones.
 * Parse turns bytes into a list of assets, Create wraps such a list in a registered bundle, and
 * the Load methods search it by name. Serialize writes the layout Parse reads, and ContentHash
 * builds on it. Unload empties a bundle even while others still hold it.
 */
#include "engine/bundles/AssetBundle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/bundles/ByteCursor.h"
#include "engine/bundles/Sha256.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

// Weak references, so the registry does not keep a bundle alive; its holders do.
std::vector<std::weak_ptr<AssetBundle>> g_loaded;
StaticReset g_reset([] { g_loaded.clear(); });

// The false result is unused in Parse, where the comma operator discards it and yields
// std::nullopt.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Folds only ASCII letters, independent of locale: "Hit" matches "hIT", while bytes outside A-Z
// must be identical.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// Drops bundles that were destroyed and those that were unloaded but are still held.
void Prune() {
    std::erase_if(g_loaded, [](const std::weak_ptr<AssetBundle>& w) {
        auto b = w.lock();
        return !b || !b->loaded();
    });
}

}  // namespace

// All or nothing: any failure returns none and no partial list. The text is copied into the
// assets, so the result does not depend on the input bytes.
std::optional<std::vector<AssetBundle::Asset>> AssetBundle::Parse(std::string_view bytes,
                                                                  std::string* error) {
    if (bytes.size() > kMaxFileBytes) return Fail(error, "bundle larger than the limit"), std::nullopt;
    ByteCursor in(bytes);
    std::string_view magic;
    uint32_t version = 0, count = 0;
    if (!in.Take(kMagic.size(), magic) || magic != kMagic)
        return Fail(error, "not an asset bundle"), std::nullopt;
    if (!in.Read(version) || version != kVersion)
        return Fail(error,
                    "bundle version " + std::to_string(version) + " is not " + std::to_string(kVersion)),
               std::nullopt;
    if (!in.Read(count) || count > kMaxAssets) return Fail(error, "bad asset count"), std::nullopt;
    std::vector<Asset> assets;
    // An asset takes at least 7 bytes of framing: 1 for kind, 2 for name length, 4 for data
    // length. A count of 1000 with 70 bytes left therefore reserves 11 entries, not 1000.
    assets.reserve(std::min<size_t>(count, in.remaining() / 7 + 1));
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        uint16_t nameLen = 0;
        uint32_t dataLen = 0;
        std::string_view name, data;
        // The reads must stay in this order, as each length is needed before the bytes it
        // measures. An empty name is refused, empty data is accepted.
        if (!in.Read(kind) || !in.Read(nameLen) || nameLen == 0 || nameLen > kMaxAssetNameBytes ||
            !in.Take(nameLen, name) || !in.Read(dataLen) || !in.Take(dataLen, data))
            return Fail(error, "bundle cut short at asset " + std::to_string(i)), std::nullopt;
        // Checked before the cast below, so no Kind outside 1 to 3 gets into the list.
        if (kind < 1 || kind > 3)
            return Fail(error, "unknown asset kind " + std::to_string(kind)), std::nullopt;
        assets.push_back({static_cast<Kind>(kind), std::string(name), std::string(data)});
    }
    if (in.remaining() != 0) return Fail(error, "bytes after the last asset"), std::nullopt;
    return assets;
}

std::string AssetBundle::Serialize(const std::vector<Asset>& assets) {
    std::string out(kMagic);
    ByteCursor::Write(out, kVersion);
    ByteCursor::Write(out, static_cast<uint32_t>(assets.size()));
    for (const Asset& a : assets) {
        ByteCursor::Write(out, static_cast<uint8_t>(a.kind));
        ByteCursor::Write(out, static_cast<uint16_t>(a.name.size()));
        out += a.name;
        ByteCursor::Write(out, static_cast<uint32_t>(a.data.size()));
        out += a.data;
    }
    return out;
}

// Skips the magic and the four version bytes, then keeps the first 16 bytes of the SHA-256 digest.
// The asset count, order, kinds, names and data all affect the result.
std::array<uint8_t, 16> AssetBundle::ContentHash(const std::vector<Asset>& assets) {
    std::string bytes = Serialize(assets);
    Sha256::Digest d = Sha256::Of(std::string_view(bytes).substr(kMagic.size() + 4));
    std::array<uint8_t, 16> out{};
    std::copy_n(d.begin(), out.size(), out.begin());
    return out;
}

// Reads key=value lines, so "loop=1\nduration=2.5" sets two fields and leaves the speed at its
// default. A repeated key takes the last value; an unknown key rejects the whole effect.
std::optional<AssetBundle::EffectTemplate> AssetBundle::ParseEffect(const Asset& asset) {
    if (asset.kind != Kind::Effect) return std::nullopt;
    EffectTemplate t;
    t.name = asset.name;
    std::string_view rest = asset.data;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        size_t eq = line.find('=');
        // Must come before the test for '=', or a blank line would reject the effect.
        if (line.empty()) continue;
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        float f = 0.f;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
        // The pointer test rejects trailing characters, such as "2.5x" or a carriage return.
        // from_chars accepts "inf" and "nan", hence the finite test.
        if (ec != std::errc{} || ptr != value.data() + value.size() || !std::isfinite(f) || f < 0.f)
            return std::nullopt;
        if (key == "loop")
            t.loop = f != 0.f;
        else if (key == "duration")
            t.duration = f;
        else if (key == "speed")
            t.simulationSpeed = f;
        else
            return std::nullopt;
    }
    return t;
}

AssetBundle::AssetBundle(std::string name, std::vector<Asset> assets)
    : name_(std::move(name)), assets_(std::move(assets)) {}

std::shared_ptr<AssetBundle> AssetBundle::Create(std::string name, std::vector<Asset> assets) {
    auto b = std::make_shared<AssetBundle>(std::move(name), std::move(assets));
    // Pruning on each creation keeps dead entries from piling up.
    Prune();
    g_loaded.push_back(b);
    return b;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::AllLoadedAssetBundles() {
    Prune();
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (auto& w : g_loaded)
        if (auto b = w.lock()) out.push_back(std::move(b));
    return out;
}

void AssetBundle::UnloadAllAssetBundles() {
    // Unload does not touch g_loaded, so the loop can call it while iterating; the list is cleared
    // afterwards.
    for (auto& w : g_loaded)
        if (auto b = w.lock()) b->Unload();
    g_loaded.clear();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const Asset& a : assets_) out.push_back(a.name);
    return out;
}

// A linear search in which the first match wins. The result is a copy and stays usable after
// Unload.
std::optional<AssetBundle::Asset> AssetBundle::LoadAsset(std::string_view assetName) const {
    for (const Asset& a : assets_)
        if (SameText(a.name, assetName)) return a;
    return std::nullopt;
}

std::optional<std::string> AssetBundle::LoadTextAsset(std::string_view assetName) const {
    auto a = LoadAsset(assetName);
    if (!a || a->kind != Kind::Text) return std::nullopt;
    // Moves out of the local copy, so the bundle keeps its text.
    return std::move(a->data);
}

std::optional<AssetBundle::EffectTemplate> AssetBundle::LoadEffect(std::string_view assetName) const {
    auto a = LoadAsset(assetName);
    if (!a) return std::nullopt;
    return ParseEffect(*a);
}

void AssetBundle::Unload() {
    assets_.clear();
    assets_.shrink_to_fit();
    // Makes Prune drop the bundle from the registry even while someone holds it.
    loaded_ = false;
}

}  // namespace engine
