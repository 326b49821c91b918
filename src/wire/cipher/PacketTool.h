#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace Tanglow::Net {

// The TCP frame and its body cipher. A frame is a 16-bit little-endian total length (body + 4),
// a 16-bit little-endian command code, then the body. Bodies are enciphered with AES-256 in ECB
// mode with PKCS#7 padding, keyed by the SHA-256 digest of the pass phrase; inbound code 1000
// arrives plain.
//
// The pass phrase is a setting shared with the server and is never logged. SetPassword() sets it;
// otherwise the first use reads the environment variable QV_PACKET_PASSPHRASE, else "Password"
// of the content file net/PacketTool.json. With no phrase (an empty one counts as none) nothing
// is enciphered or deciphered: a tool made then keys itself on first use once there is one.
//
// An instance holds one cipher context per direction and reuses them; it is not for sharing
// between threads (give each thread its own).
class PacketTool {
public:
    static constexpr std::size_t HeaderSize = 4;
    static constexpr std::size_t MaxFrameLength = 0xFFFF;
    static constexpr std::size_t MaxBodyLength = MaxFrameLength - HeaderSize;
    static constexpr std::size_t BlockSize = 16;
    static constexpr uint16_t PlainCode = 1000;
    static constexpr const char* PassphraseVariable = "QV_PACKET_PASSPHRASE";
    static constexpr const char* ConfigFile = "net/PacketTool.json";

    struct FrameHeader {
        uint16_t length = 0;
        uint16_t code = 0;
    };

    // An empty phrase forgets the key; the next use reads the setting again.
    static void SetPassword(std::string_view passphrase);
    // Reads the pass phrase from the environment, else from the content file; false if neither has one.
    static bool LoadPassword();

    PacketTool();
    ~PacketTool();
    PacketTool(const PacketTool&) = delete;
    PacketTool& operator=(const PacketTool&) = delete;

    // The enciphered bytes of src, replacing out: a whole number of blocks, 1 to 16 bytes longer.
    bool Encode(std::span<const uint8_t> src, std::vector<uint8_t>& out, std::string* error = nullptr);
    std::vector<uint8_t> Encode(std::span<const uint8_t> src);

    // Deciphers src into out, which is as long as src: the plain body, then zero bytes. A body
    // that is not a positive multiple of 16 bytes, or whose padding is wrong, gives false.
    bool Decode(std::span<const uint8_t> src, std::vector<uint8_t>& out, std::size_t* plainLength = nullptr,
                std::string* error = nullptr);

    // The whole frame for a plain body: enciphered body behind the header. A body whose frame
    // would not fit the 16-bit length is refused.
    bool BuildFrame(uint16_t code, std::span<const uint8_t> body, std::vector<uint8_t>& frame,
                    std::string* error = nullptr);

    // Reads the 4-byte header; a length below 4 is an error.
    static bool ReadHeader(std::span<const uint8_t> bytes, FrameHeader& header, std::string* error = nullptr);

private:
    // Keys both contexts from the current phrase unless already done.
    bool SetUp(std::string* error);
    bool Encipher(std::span<const uint8_t> src, uint8_t* dst, std::size_t& written, std::string* error);

    EVP_CIPHER_CTX* encrypt_ = nullptr;
    EVP_CIPHER_CTX* decrypt_ = nullptr;
    bool ready_ = false;
};

}  // namespace Tanglow::Net
