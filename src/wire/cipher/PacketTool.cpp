/*
 * Enciphers and deciphers message bodies with AES-256 in ECB mode and builds and reads the 4-byte
 * frame header. The key is the SHA-256 of a pass phrase, held once for the process behind a mutex
 * and read from the environment or a content file on first need. Each PacketTool object has its
 * own two cipher contexts, which take that key in SetUp and are used without a lock. Failures come
 * back as false with a text, through Report.
 */
#include "wire/cipher/PacketTool.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Tanglow::Net {
namespace {

using Key = std::array<uint8_t, 32>;

struct KeyState {
    std::mutex mutex;
    std::optional<Key> sum;  // SHA-256 of the pass phrase
};

KeyState& State() {
    // A local static is constructed on first use, and the language makes that safe between
    // threads, so objects made during static initialisation can use it too.
    static KeyState state;
    return state;
}

// The digest is 32 bytes, exactly the key size of AES-256, whatever the length of the phrase.
Key Digest(std::string_view passphrase) {
    Key key{};
    SHA256(reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(), key.data());
    return key;
}

std::optional<std::string> ReadPassphrase() {
    // The environment comes before the file, and a variable set to empty text counts as not set.
    if (const char* fromEnv = std::getenv(PacketTool::PassphraseVariable);
        fromEnv != nullptr && *fromEnv != '\0') {
        engine::Log::Info(std::string("PacketTool: pass phrase from ") + PacketTool::PassphraseVariable);
        return std::string(fromEnv);
    }
    const std::string path = engine::Application::ContentFile(PacketTool::ConfigFile);
    std::ifstream in(path);
    // A missing file is not logged here; SetUp reports that no phrase is set.
    if (!in) return std::nullopt;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("Password") ||
        !json["Password"].is_string()) {
        engine::Log::Warning("PacketTool: " + path + " holds no \"Password\" text");
        return std::nullopt;
    }
    if (json["Password"].get_ref<const std::string&>().empty()) {
        engine::Log::Warning("PacketTool: " + path + " holds an empty \"Password\"");
        return std::nullopt;
    }
    engine::Log::Info("PacketTool: pass phrase from " + path);
    return json["Password"].get<std::string>();
}

// None when no phrase is set: a key from an empty phrase would give frames that no server reads.
std::optional<Key> CurrentKey() {
    auto& state = State();
    // The lock is held over the read, so threads that arrive together load the phrase once.
    // SetPassword takes the same non-recursive mutex, so it must not be called from here. A failed
    // read is not remembered, and the next call tries again.
    std::lock_guard lock(state.mutex);
    if (!state.sum) {
        if (auto passphrase = ReadPassphrase()) state.sum = Digest(*passphrase);
    }
    return state.sum;
}

constexpr const char* kNoPhrase = "no pass phrase set";

std::string OpenSslError(const char* what) {
    // Takes the oldest queued error and clears the others, so a later failure does not report
    // leftovers of this one.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string text(what);
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text += ": ";
        text += buf;
    }
    return text;
}

// Always false, so a failing caller can set the text and return in one statement; a null error
// drops the text.
bool Report(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::size_t CipherLength(std::size_t plain) {
    // Padding always adds at least one byte: 0 and 15 plain bytes give 16, while 16 give 32.
    return (plain / PacketTool::BlockSize + 1) * PacketTool::BlockSize;
}

}  // namespace

void PacketTool::SetPassword(std::string_view passphrase) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (passphrase.empty()) {
        // Forgetting the key does not block later use: the next CurrentKey looks in the
        // environment and the file again.
        state.sum.reset();
    } else {
        state.sum = Digest(passphrase);
    }
}

bool PacketTool::LoadPassword() {
    // Runs before SetPassword takes the lock; on failure the key in force stays as it was.
    auto passphrase = ReadPassphrase();
    if (!passphrase) return false;
    SetPassword(*passphrase);
    return true;
}

PacketTool::PacketTool() {
    encrypt_ = EVP_CIPHER_CTX_new();
    decrypt_ = EVP_CIPHER_CTX_new();
    std::string error;
    // Not final: Encipher and Decode call SetUp again, so an object made before the phrase was set
    // starts working afterwards.
    if (!SetUp(&error)) engine::Log::Error("PacketTool: " + error);
}

bool PacketTool::SetUp(std::string* error) {
    // Once ready, an object keeps its key; a later SetPassword reaches only objects that are not
    // set up yet.
    if (ready_) return true;
    const auto key = CurrentKey();
    if (!key) return Report(error, kNoPhrase);
    // Padding is ours: with whole blocks ECB keeps no state between calls, so a message is one
    // update call, without the restart and final call per message.
    ready_ = encrypt_ != nullptr && decrypt_ != nullptr &&
             EVP_EncryptInit_ex(encrypt_, EVP_aes_256_ecb(), nullptr, key->data(), nullptr) == 1 &&
             EVP_DecryptInit_ex(decrypt_, EVP_aes_256_ecb(), nullptr, key->data(), nullptr) == 1 &&
             EVP_CIPHER_CTX_set_padding(encrypt_, 0) == 1 && EVP_CIPHER_CTX_set_padding(decrypt_, 0) == 1;
    if (!ready_) return Report(error, OpenSslError("cipher set-up failed"));
    return true;
}

PacketTool::~PacketTool() {
    // OpenSSL accepts null here, so a context that could not be allocated needs no test.
    EVP_CIPHER_CTX_free(encrypt_);
    EVP_CIPHER_CTX_free(decrypt_);
}

bool PacketTool::Encipher(std::span<const uint8_t> src, uint8_t* dst, std::size_t& written,
                          std::string* error) {
    if (!SetUp(error)) return false;
    // OpenSSL takes lengths as int; the block held back leaves room for the padding.
    if (src.size() > static_cast<std::size_t>(INT_MAX) - BlockSize)
        return Report(error, "body too long to encipher");
    // PKCS#7: 1 to 16 bytes, each holding the count. dst has room for CipherLength bytes.
    const std::size_t total = CipherLength(src.size());
    // The plain text is placed in dst first, and the cipher then works in place over text and
    // padding together. memmove also allows src to overlap dst.
    if (!src.empty()) std::memmove(dst, src.data(), src.size());
    // A body of 5 bytes gets 11 bytes of value 11; a body of 16 gets a whole block of value 16.
    std::memset(dst + src.size(), static_cast<int>(total - src.size()), total - src.size());
    int part = 0;
    if (EVP_EncryptUpdate(encrypt_, dst, &part, dst, static_cast<int>(total)) != 1 ||
        static_cast<std::size_t>(part) != total) {
        return Report(error, OpenSslError("encipher failed"));
    }
    written = total;
    return true;
}

bool PacketTool::Encode(std::span<const uint8_t> src, std::vector<uint8_t>& out, std::string* error) {
    // src must not view out's own storage, since the resize may move it.
    out.resize(CipherLength(src.size()));
    std::size_t written = 0;
    if (!Encipher(src, out.data(), written, error)) {
        out.clear();
        return false;
    }
    return true;
}

std::vector<uint8_t> PacketTool::Encode(std::span<const uint8_t> src) {
    std::vector<uint8_t> out;
    std::string error;
    // An empty result means failure, since even an empty body enciphers to 16 bytes.
    if (!Encode(src, out, &error)) engine::Log::Error("PacketTool.Encode: " + error);
    return out;
}

bool PacketTool::Decode(std::span<const uint8_t> src, std::vector<uint8_t>& out, std::size_t* plainLength,
                        std::string* error) {
    if (plainLength) *plainLength = 0;
    // The padding makes each enciphered body at least one whole block, so an empty one is an error
    // too.
    if (src.empty() || src.size() % BlockSize != 0) {
        out.clear();
        return Report(error, "enciphered body of " + std::to_string(src.size()) +
                                 " bytes is not a positive multiple of 16");
    }
    if (!SetUp(error)) {
        out.clear();
        return false;
    }
    if (src.size() > static_cast<std::size_t>(INT_MAX)) {
        out.clear();
        return Report(error, "body too long to decipher");
    }
    out.resize(src.size());
    int part = 0;
    if (EVP_DecryptUpdate(decrypt_, out.data(), &part, src.data(), static_cast<int>(src.size())) != 1 ||
        static_cast<std::size_t>(part) != src.size()) {
        out.clear();
        return Report(error, OpenSslError("body does not decipher"));
    }
    const uint8_t pad = out.back();
    bool padded = pad >= 1 && pad <= BlockSize;
    // A pad value out of range skips the loop; one in range is at most 16, so the index stays
    // inside the at least 16 bytes of out.
    for (std::size_t i = 0; padded && i < pad; ++i) padded = out[out.size() - 1 - i] == pad;
    if (!padded) {
        out.clear();
        return Report(error, "body does not decipher: bad padding");
    }
    const std::size_t plain = src.size() - pad;
    // out keeps the enciphered length with the padding zeroed: 32 bytes ending in five 5s leave 27
    // plain bytes and 5 zeros. Callers that need the true end must take plainLength.
    std::memset(out.data() + plain, 0, pad);
    if (plainLength) *plainLength = plain;
    return true;
}

bool PacketTool::BuildFrame(uint16_t code, std::span<const uint8_t> body, std::vector<uint8_t>& frame,
                            std::string* error) {
    // The limit applies to the padded size as well, since the whole frame length has to fit the
    // 16-bit header field.
    if (body.size() > MaxBodyLength || HeaderSize + CipherLength(body.size()) > MaxFrameLength) {
        frame.clear();
        return Report(error, "a body of " + std::to_string(body.size()) + " bytes does not fit a frame");
    }
    frame.resize(HeaderSize + CipherLength(body.size()));
    std::size_t written = 0;
    if (!Encipher(body, frame.data() + HeaderSize, written, error)) {
        frame.clear();
        return false;
    }
    const std::size_t total = HeaderSize + written;
    // Both fields are little-endian and the length counts the header: a 5-byte body gives 4 + 16 =
    // 20, written as 20, 0. Code 0x1234 is written as 0x34, 0x12.
    frame[0] = static_cast<uint8_t>(total & 0xFF);
    frame[1] = static_cast<uint8_t>(total >> 8);
    frame[2] = static_cast<uint8_t>(code & 0xFF);
    frame[3] = static_cast<uint8_t>(code >> 8);
    return true;
}

bool PacketTool::ReadHeader(std::span<const uint8_t> bytes, FrameHeader& header, std::string* error) {
    if (bytes.size() < HeaderSize) return Report(error, "frame header needs 4 bytes");
    header.length = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    header.code = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    // FrameReader subtracts the header size from this length, so a smaller value would wrap to a
    // huge body size. A length of exactly 4 is a frame with an empty body.
    if (header.length < HeaderSize) {
        return Report(error, "frame length " + std::to_string(header.length) + " is below the header size");
    }
    return true;
}

}  // namespace Tanglow::Net
