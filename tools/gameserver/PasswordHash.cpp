/*
 * Turns passwords into salted PBKDF2 digests and checks them again, and supplies random and
 * SHA-256 hex strings, all through OpenSSL. Make and matches share Derive, so a password is
 * checked with the salt and iteration count that were stored with its hash. A failing OpenSSL call
 * gives an empty result or a false match, not an exception.
 */
#include "gameserver/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace qvtools {
namespace {

std::optional<std::string> Derive(std::string_view password, const std::string& salt, int iterations) {
    // Tested before the derivation, so a stored count out of range costs no hashing time and the
    // password just fails to match.
    if (iterations < PasswordHash::kMinIterations || iterations > PasswordHash::kMaxIterations)
        return std::nullopt;
    std::string out(PasswordHash::kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return std::nullopt;
    return out;
}

std::string Hex(const unsigned char* p, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High four bits first: the byte 0x3A becomes "3a".
        out.push_back(kDigits[p[i] >> 4]);
        out.push_back(kDigits[p[i] & 15]);
    }
    return out;
}

}  // namespace

std::optional<PasswordHash> PasswordHash::Make(std::string_view password, int iterations) {
    PasswordHash h;
    h.iterations = iterations;
    h.salt.assign(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(h.salt.data()), static_cast<int>(h.salt.size())) != 1)
        return std::nullopt;
    auto derived = Derive(password, h.salt, iterations);
    if (!derived) return std::nullopt;
    h.hash = std::move(*derived);
    return h;
}

bool PasswordHash::matches(std::string_view password) const {
    // A record that was never filled matches no password. The length test also keeps CRYPTO_memcmp
    // inside the stored hash.
    if (hash.size() != kHashBytes || salt.empty()) return false;
    auto derived = Derive(password, salt, iterations);
    return derived && CRYPTO_memcmp(derived->data(), hash.data(), kHashBytes) == 0;
}

std::optional<std::string> RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size())) != 1)
        return std::nullopt;
    return Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // An empty string marks a failed digest; a real one gives 64 characters.
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
    return Hex(digest, size);
}

}  // namespace qvtools
