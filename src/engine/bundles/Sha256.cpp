/*
 * Hashes bytes through OpenSSL's EVP interface. The constructor starts a digest, Update adds to it
 * and Final closes it; Of and OfFile wrap that sequence for a buffer and a file.
 */
#include "engine/bundles/Sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

struct Sha256::Impl {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Impl() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : impl_(std::make_unique<Impl>()) { EVP_DigestInit_ex(impl_->ctx, EVP_sha256(), nullptr); }

// Defined here because unique_ptr needs the complete Impl to delete it.
Sha256::~Sha256() = default;

void Sha256::Update(std::string_view bytes) {
    if (!bytes.empty()) EVP_DigestUpdate(impl_->ctx, bytes.data(), bytes.size());
}

Sha256::Digest Sha256::Final() {
    Digest out{};
    unsigned int len = 0;
    EVP_DigestFinal_ex(impl_->ctx, out.data(), &len);
    // Starts a new digest at once, so the object can be fed again after Final.
    EVP_DigestInit_ex(impl_->ctx, EVP_sha256(), nullptr);
    return out;
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
    Sha256 h;
    h.Update(bytes);
    return h.Final();
}

bool Sha256::OfFile(const std::string& path, Digest& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    Sha256 h;
    char buf[64 * 1024];
    while (in) {
        in.read(buf, sizeof buf);
        // A short last read ends the loop, but its gcount bytes are still hashed first.
        h.Update(std::string_view(buf, static_cast<size_t>(in.gcount())));
    }
    // End of file also stops the loop, so bad() is what tells a read error; out is left untouched
    // then.
    if (in.bad()) {
        if (error) *error = path + ": read failed";
        return false;
    }
    out = h.Final();
    return true;
}

std::string Sha256::ToHex(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0xa7 becomes "a7".
        s.push_back(kDigits[bytes[i] >> 4]);
        s.push_back(kDigits[bytes[i] & 15]);
    }
    return s;
}

}  // namespace engine
