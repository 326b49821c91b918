#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/Sha256.h"

namespace engine {

// An asynchronous bundle load from a file: each Step reads one piece, so a large bundle spreads
// over frames and progress() rises with the bytes read. Parsing happens once the last piece is in.
class AssetBundleRequest {
public:
    static constexpr size_t kPieceBytes = 1u << 20;

    // What the file must be, as its manifest lists it.
    struct Expected {
        uint64_t size = 0;
        Sha256::Digest sha256{};
    };

    // Starts a load; the request fails at once (isDone, no bundle) for a missing or oversized file,
    // or one of another size than expected. An expected file is hashed as it is read, and one whose
    // bytes differ fails before it is parsed.
    static std::shared_ptr<AssetBundleRequest> LoadFromFileAsync(std::string path, std::string bundleName,
                                                                 std::optional<Expected> expected = {});

    // Reads the next piece; the waiting task calls it once a frame.
    void Step();
    bool isDone() const { return done_; }
    float progress() const;
    // The loaded bundle, or null when the file could not be read or parsed.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }

private:
    void Finish();
    std::string path_;
    std::string name_;
    std::ifstream in_;
    std::string bytes_;
    uint64_t size_ = 0;
    bool done_ = false;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
    std::optional<Expected> expected_;
    std::unique_ptr<Sha256> hash_;
};

}  // namespace engine
