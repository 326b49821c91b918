#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A bundle file: named assets (text assets, scene content records, effect templates). Assets are
// handed out as copies, so what a caller took stays valid after the bundle is unloaded.
class AssetBundle {
public:
    enum class Kind : uint8_t { Text = 1, SceneContent = 2, Effect = 3 };

    struct Asset {
        Kind kind = Kind::Text;
        std::string name;
        std::string data;
    };

    // An effect template: the particle system an effect object would carry.
    struct EffectTemplate {
        std::string name;
        bool loop = false;
        float duration = 1.f;
        float simulationSpeed = 1.f;
    };

    static constexpr std::string_view kMagic = "QVBUNDLE";
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kMaxFileBytes = 256u << 20;
    static constexpr size_t kMaxAssets = 4096;
    static constexpr size_t kMaxAssetNameBytes = 256;

    // None (with the reason) for bytes that are not a whole, valid bundle.
    static std::optional<std::vector<Asset>> Parse(std::string_view bytes, std::string* error = nullptr);
    static std::string Serialize(const std::vector<Asset>& assets);
    // The content hash that a manifest lists: the first 128 bits of SHA-256 over the assets.
    static std::array<uint8_t, 16> ContentHash(const std::vector<Asset>& assets);
    // Effect payload: "loop=0|1", "duration=SECONDS", "speed=X" lines; none when it is not one.
    static std::optional<EffectTemplate> ParseEffect(const Asset& asset);

    // A loaded bundle, known to the list of loaded bundles until it is unloaded.
    static std::shared_ptr<AssetBundle> Create(std::string name, std::vector<Asset> assets);
    // Every bundle loaded now, oldest first.
    static std::vector<std::shared_ptr<AssetBundle>> AllLoadedAssetBundles();
    // Unloads every loaded bundle; taken objects stay with their holders.
    static void UnloadAllAssetBundles();

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    std::vector<std::string> GetAllAssetNames() const;
    // Names match without regard to letter case, as asset look-ups do.
    std::optional<Asset> LoadAsset(std::string_view assetName) const;
    std::optional<std::string> LoadTextAsset(std::string_view assetName) const;
    std::optional<EffectTemplate> LoadEffect(std::string_view assetName) const;
    // Frees the assets; copies already taken stay.
    void Unload();

    AssetBundle(std::string name, std::vector<Asset> assets);

private:
    std::string name_;
    std::vector<Asset> assets_;
    bool loaded_ = true;
};

}  // namespace engine
