#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qvtools {

// A password as the world keeps it: PBKDF2-HMAC-SHA256 over a random salt of its own. The iteration
// count is stored beside it, so a changed default never locks out an older account.
struct PasswordHash {
    static constexpr int kDefaultIterations = 600'000;  // the current advice for PBKDF2-HMAC-SHA256
    static constexpr int kMinIterations = 1;
    static constexpr int kMaxIterations = 10'000'000;  // a stored count above this is not trusted
    static constexpr size_t kSaltBytes = 16;
    static constexpr size_t kHashBytes = 32;

    std::string salt;  // raw bytes
    std::string hash;  // raw bytes
    int iterations = 0;

    // Nothing when the random source or the digest fails, or the count is out of range.
    static std::optional<PasswordHash> Make(std::string_view password, int iterations);
    // Compares in constant time.
    bool matches(std::string_view password) const;
};

// Random and digest helpers of the world, on OpenSSL.
std::optional<std::string> RandomHex(size_t bytes);
std::string Sha256Hex(std::string_view text);

}  // namespace qvtools
