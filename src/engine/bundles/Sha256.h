#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 fed in pieces, so a downloaded file is hashed as it streams and never held whole.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::string_view bytes);
    Digest Final();

    static Digest Of(std::string_view bytes);
    // Reads the file in pieces; false (with the reason) when it cannot be read.
    static bool OfFile(const std::string& path, Digest& out, std::string* error = nullptr);
    static std::string ToHex(const uint8_t* bytes, size_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
