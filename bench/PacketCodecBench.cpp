// Encode+encipher and decipher+decode of a small and a large record, beside OpenSSL's raw
// AES-256-ECB on the same number of bytes in the same run, the codec alone, and msgpack-cxx on the
// same bytes (unpacked into its object tree, and that object packed again). The target: a frame
// path costs at most twice the raw cipher on the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <msgpack.hpp>
#include <optional>
#include <vector>

#include "wire/cipher/PacketTool.h"
#include "wire/codec/MessagePackSerializer.h"
#include "wire/records/Code.h"
#include "wire/records/ResponePetsListBundle.h"
#include "wire/records/ResponePlayerBundle.h"

using namespace Tanglow::Common;
using Tanglow::Net::MessagePackSerializer;
using Tanglow::Net::PacketTool;

namespace {

// The values are fixed except time, which is taken when the record is built; Record keeps that one
// copy, so its size stays the same for the whole run.
ResponePlayerBundle SmallRecord() {
    ResponePlayerBundle p;
    p.UserID = 120034;
    p.RoleID = 88;
    p.RID = 2;
    p.Level = 37;
    p.Name = "Lumen";
    p.Coin = 53120;
    p.GoldCoin = 740;
    p.BagSize = 200;
    p.PetSize = 60;
    p.FarmSize = 9;
    p.Fatigue = 96;
    p.Wallet = 12.5f;
    p.Team = std::vector<Array<int32_t>>{std::vector<int32_t>{1001, 1002, -1, -1},
                                         std::vector<int32_t>{1003, -1, -1, -1},
                                         std::vector<int32_t>{-1, -1, -1, -1}};
    p.Exp = 4410;
    p.Token = "d5c1f0e2a4b3c6d7e8f90a1b2c3d4e5f";
    p.time = DateTime::UtcNow();
    return p;
}

// As many pets as fit one frame.
ResponePetsListBundle LargeRecord() {
    ResponePetsListBundle list;
    list.Token = "d5c1f0e2a4b3c6d7e8f90a1b2c3d4e5f";
    list.time = DateTime::UtcNow();
    // List is empty until emplaced, and the loop below dereferences it.
    list.List.emplace();
    std::vector<uint8_t> bytes;
    // No bound here: the loop ends only through the size check, once a pet too many has been added
    // and taken off again.
    for (int i = 0;; ++i) {
        Pet pet;
        pet.UUID = 500000 + i;
        pet.PetID = 1000 + i % 40;
        pet.Level = static_cast<int16_t>(1 + i % 60);
        pet.Exp = 1234 * i;
        pet.Intimacy = 0.25f * static_cast<float>(i % 400);
        pet.Lineage = static_cast<uint8_t>(i % 6);
        pet.BodyType = i % 3;
        pet.Rare = static_cast<uint8_t>(i % 5);
        pet.Personality = i % 7;
        pet.AttrType = i % 4;
        pet.ScLV = 3;
        pet.Equip = std::vector<int32_t>{7000 + i, -1, -1};
        // Sets thirteen float fields alike: 10.5 for the first pet, 11.87 for the second. Mostly
        // fractional values keep them floats when msgpack-cxx packs them.
        for (float* f : {&pet.HP, &pet.Power, &pet.VarPower, &pet.Atk, &pet.Def, &pet.Speed, &pet.C, &pet.UnC,
                         &pet.Recvr, &pet.CDamage, &pet.Block, &pet.Agility, &pet.MaxPower}) {
            *f = 10.5f + static_cast<float>(i) * 1.37f;
        }
        pet.Token = list.Token;
        pet.time = list.time;
        list.List->push_back(pet);
        // The whole list is serialized again after each pet, because the limit applies to the
        // complete record. The cost grows with the square of the count, but it is paid once,
        // outside the timed loops.
        MessagePackSerializer::Serialize(list, bytes);
        // The 16 is the most that padding to whole AES blocks can add: 96 plain bytes become 112,
        // and so do 100.
        if (bytes.size() + 16 > PacketTool::MaxBodyLength) {
            list.List->pop_back();
            return list;
        }
    }
}

// Builds the record of type R on first use and hands out the same one afterwards. The password is
// set in the same step, so code that builds a frame has to have called this before; both
// instantiations set the same password.
template <class R>
const R& Record() {
    static const R record = [] {
        PacketTool::SetPassword("1357-24680");
        // The branch must be constexpr: the lambda's return type is deduced, and the two branches
        // return different types.
        if constexpr (std::is_same_v<R, ResponePlayerBundle>)
            return SmallRecord();
        else
            return LargeRecord();
    }();
    return record;
}

// Serialized size of the record, so that the raw cipher runs on as many bytes as the codec
// produces.
template <class R>
std::size_t PlainSize() {
    std::vector<uint8_t> bytes;
    MessagePackSerializer::Serialize(Record<R>(), bytes);
    return bytes.size();
}

// Times the sending path: record to plain bytes, then plain bytes to a finished frame. Both
// buffers live outside the loop, so their capacity can be reused from one iteration to the next.
template <class R>
void EncodeEncipher(benchmark::State& state) {
    const R& record = Record<R>();
    PacketTool tool;
    std::vector<uint8_t> plain;
    std::vector<uint8_t> frame;
    for (auto _ : state) {
        MessagePackSerializer::Serialize(record, plain);
        tool.BuildFrame(static_cast<uint16_t>(Code::ResponePetsList), plain, frame);
        benchmark::DoNotOptimize(frame.data());
    }
    // Throughput counts plain bytes here and in the other cases, leaving out header and padding,
    // so the rates of one record size can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
    state.counters["plain_bytes"] = static_cast<double>(plain.size());
}

// Times the receiving path on a single frame built beforehand; neither building the frame nor
// stripping its header is in the loop.
template <class R>
void DecipherDecode(benchmark::State& state) {
    PacketTool tool;
    std::vector<uint8_t> plain;
    std::vector<uint8_t> frame;
    MessagePackSerializer::Serialize(Record<R>(), plain);
    tool.BuildFrame(1, plain, frame);
    // A view into frame, not a copy, so frame must not be resized or rebuilt while the loop runs.
    const std::span<const uint8_t> body = std::span(frame).subspan(PacketTool::HeaderSize);
    std::vector<uint8_t> deciphered;
    std::optional<R> record;
    for (auto _ : state) {
        tool.Decode(body, deciphered);
        MessagePackSerializer::Deserialize(deciphered, record);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// The first half of EncodeEncipher alone; the difference between the two is the cost of framing
// and enciphering.
template <class R>
void CodecEncode(benchmark::State& state) {
    const R& record = Record<R>();
    std::vector<uint8_t> plain;
    for (auto _ : state) {
        MessagePackSerializer::Serialize(record, plain);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// The second half of DecipherDecode alone, reading plain bytes that were never enciphered.
template <class R>
void CodecDecode(benchmark::State& state) {
    std::vector<uint8_t> plain;
    MessagePackSerializer::Serialize(Record<R>(), plain);
    std::optional<R> record;
    for (auto _ : state) {
        MessagePackSerializer::Deserialize(plain, record);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// msgpack-cxx on the same bytes: unpack allocates its object tree in a zone per call.
template <class R>
void MsgpackCxxUnpack(benchmark::State& state) {
    std::vector<uint8_t> plain;
    MessagePackSerializer::Serialize(Record<R>(), plain);
    for (auto _ : state) {
        msgpack::object_handle handle =
            msgpack::unpack(reinterpret_cast<const char*>(plain.data()), plain.size());
        benchmark::DoNotOptimize(handle.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// Packing msgpack-cxx's object of the record into one reused buffer.
template <class R>
void MsgpackCxxPack(benchmark::State& state) {
    std::vector<uint8_t> plain;
    MessagePackSerializer::Serialize(Record<R>(), plain);
    // The handle owns the zone its object tree lies in, so it has to outlive the loop that packs
    // from it.
    const msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(plain.data()), plain.size());
    msgpack::sbuffer buffer(plain.size());
    for (auto _ : state) {
        // Resets the length but keeps the allocation. Without it each pass would append to the
        // last, and packed_bytes would grow with the iterations.
        buffer.clear();
        msgpack::pack(buffer, handle.get());
        benchmark::DoNotOptimize(buffer.data());
    }
    // It may differ from ours: msgpack-cxx writes an integral float as an integer.
    state.counters["packed_bytes"] = static_cast<double>(buffer.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// OpenSSL alone on the same bytes, one context reused, as the packet tool does.
template <class R, bool Encrypt>
void RawAes(benchmark::State& state) {
    const std::size_t size = PlainSize<R>();
    std::vector<uint8_t> in(size, 0x5A);
    // Room for the padding block: an input that already fills whole blocks still gains 16 bytes.
    std::vector<uint8_t> out(size + 16);
    uint8_t key[32] = {1, 2, 3};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Deciphering needs real ciphertext, since the final call checks the padding. The input is
    // therefore enciphered first and replaced by the result: 100 bytes give a = 96 and b = 16, so
    // 112 are kept.
    if (!Encrypt) {
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr);
        int a = 0, b = 0;
        EVP_EncryptUpdate(ctx, out.data(), &a, in.data(), static_cast<int>(in.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + a, &b);
        in.assign(out.begin(), out.begin() + a + b);
        out.resize(in.size() + 16);
    }
    EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr, Encrypt ? 1 : 0);
    for (auto _ : state) {
        int a = 0, b = 0;
        // Null cipher and key with -1 for the direction keep what was set above and only restart
        // the context, so the key setup stays out of the timing.
        EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, nullptr, -1);
        EVP_CipherUpdate(ctx, out.data(), &a, in.data(), static_cast<int>(in.size()));
        EVP_CipherFinal_ex(ctx, out.data() + a, &b);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    // Uses size, not in.size(), which for deciphering has grown by the padding.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

using Small = ResponePlayerBundle;
using Large = ResponePetsListBundle;

}  // namespace

// Each codec path is registered next to the raw cipher in the same direction, so the two times to
// compare stand on neighbouring rows.
BENCHMARK(EncodeEncipher<Small>)->Name("Small/EncodeEncipher");
BENCHMARK(RawAes<Small, true>)->Name("Small/RawAesEncipher");
BENCHMARK(CodecEncode<Small>)->Name("Small/CodecEncode");
BENCHMARK(MsgpackCxxPack<Small>)->Name("Small/MsgpackCxxPack");
BENCHMARK(DecipherDecode<Small>)->Name("Small/DecipherDecode");
BENCHMARK(RawAes<Small, false>)->Name("Small/RawAesDecipher");
BENCHMARK(CodecDecode<Small>)->Name("Small/CodecDecode");
BENCHMARK(MsgpackCxxUnpack<Small>)->Name("Small/MsgpackCxxUnpack");
BENCHMARK(EncodeEncipher<Large>)->Name("Large/EncodeEncipher");
BENCHMARK(RawAes<Large, true>)->Name("Large/RawAesEncipher");
BENCHMARK(CodecEncode<Large>)->Name("Large/CodecEncode");
BENCHMARK(MsgpackCxxPack<Large>)->Name("Large/MsgpackCxxPack");
BENCHMARK(DecipherDecode<Large>)->Name("Large/DecipherDecode");
BENCHMARK(RawAes<Large, false>)->Name("Large/RawAesDecipher");
BENCHMARK(CodecDecode<Large>)->Name("Large/CodecDecode");
BENCHMARK(MsgpackCxxUnpack<Large>)->Name("Large/MsgpackCxxUnpack");

BENCHMARK_MAIN();
