// What the client does with a received frame's body: decipher it (unless code 1000) and decode the
// record that the code carries. Input: the code (16 bits, little-endian), then the plain body, which
// is enciphered here first: random bytes almost never decipher, and would stop at the padding check
// before any record decoder ran. (Damaged enciphered bodies are the frame reader's target.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "wire/cipher/PacketTool.h"
#include "wire/codec/MessagePackSerializer.h"
#include "wire/records/Code.h"
#include "wire/records/ResponeBagBundle.h"
#include "wire/records/ResponeBagEditBundle.h"
#include "wire/records/ResponeChangeServerBundle.h"
#include "wire/records/ResponeEditTeamBundle.h"
#include "wire/records/ResponeExpTable.h"
#include "wire/records/ResponeFarmBundle.h"
#include "wire/records/ResponeMissionBundle.h"
#include "wire/records/ResponeNPCIntroBundle.h"
#include "wire/records/ResponePetsListBundle.h"
#include "wire/records/ResponePlayerBundle.h"
#include "wire/records/ResponeReConnectionBundle.h"
#include "wire/records/ResponeRegisterBundle.h"
#include "wire/records/ResponeRejectBundle.h"
#include "wire/records/ResponeResultBundle.h"
#include "wire/records/ResponeRolesBundle.h"
#include "wire/records/ResponeSignInFormBundle.h"
#include "wire/records/ResponeStageBundle.h"
#include "wire/records/ResponeTokenBundle.h"
#include "wire/records/ResponeUserBundle.h"
#include "wire/records/ResponeVersionBundle.h"

using namespace Tanglow::Common;
using Tanglow::Net::MessagePackSerializer;
using Tanglow::Net::PacketTool;

namespace {

// Runs the decoder for one record type and drops the result, so a body that doesn't decode is no
// failure here. What counts is that Deserialize gets through any bytes without crashing. The
// record starts empty for each call, so nothing carries over from the input before.
template <class R>
void Decode(std::span<const uint8_t> body) {
    std::optional<R> record;
    MessagePackSerializer::Deserialize(body, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression makes the call part of a static's initialiser, so the password is set
    // once, on the first input, and before the cipher below is constructed.
    static const bool keyed = (PacketTool::SetPassword("4321-98765"), true);
    (void)keyed;
    // Two bytes are the least that hold a code. Exactly two give an empty body, which still goes
    // through the cipher and the decoder.
    if (size < 2) return 0;
    // The cipher and both buffers outlive the call, which spares an allocation per input. The
    // check below must therefore hold whatever the previous input left in them.
    static PacketTool cipher;
    static std::vector<uint8_t> enciphered;
    static std::vector<uint8_t> plain;
    // Low byte first: E8 03 gives 232 | 768 = 1000. The bytes widen to int before the shift, so
    // the high one isn't lost.
    const auto code = static_cast<Code>(data[0] | (data[1] << 8));
    const std::span<const uint8_t> body(data + 2, size - 2);
    std::span<const uint8_t> record = body;
    if (code != Code::ResponeVersion) {
        // Leaves one block of headroom for what enciphering adds. Longer bodies are dropped here
        // because a refusal by Encode counts as a failure below.
        if (body.size() > PacketTool::MaxBodyLength - PacketTool::BlockSize) return 0;
        // The order of the tests below matters: Decode needs the output of Encode, and memcmp is
        // reached only once the lengths agree. An empty body skips memcmp, since an empty vector
        // may give a null pointer.
        std::size_t plainLength = 0;
        // Our own enciphering must come back whole, with the zero tail the decoder ignores.
        if (!cipher.Encode(body, enciphered) || !cipher.Decode(enciphered, plain, &plainLength) ||
            plainLength != body.size() ||
            (!body.empty() && std::memcmp(plain.data(), body.data(), body.size()) != 0)) {
            std::abort();
        }
        // The whole buffer is passed on, not just its first plainLength bytes, so the decoders
        // also meet the tail. The span points into the static vector, which must stay unchanged
        // until the switch is done.
        record = plain;
    }
    // A new record type needs its own case here, or its decoder never runs and nothing reports it.
    switch (code) {
        case Code::ResponeRoles:
            Decode<ResponeRolesBundle>(record);
            break;
        case Code::ResponeUser:
            Decode<ResponeUserBundle>(record);
            break;
        case Code::ResponePlayer:
            Decode<ResponePlayerBundle>(record);
            break;
        case Code::ResponeRegisterAcc:
            Decode<ResponeRegisterBundle>(record);
            break;
        case Code::ResponeEditTeam:
            Decode<ResponeEditTeamBundle>(record);
            break;
        case Code::ResponeExpTable:
            Decode<ResponeExpTable>(record);
            break;
        case Code::ResponePetsList:
            Decode<ResponePetsListBundle>(record);
            break;
        case Code::ResponeStage:
            Decode<ResponeStageBundle>(record);
            break;
        case Code::ResponeResult:
            Decode<ResponeResultBundle>(record);
            break;
        case Code::ResponeMission:
            Decode<ResponeMissionBundle>(record);
            break;
        case Code::ResponeFarm:
            Decode<ResponeFarmBundle>(record);
            break;
        case Code::ResponeSignInForm:
            Decode<ResponeSignInFormBundle>(record);
            break;
        case Code::ResponeBag:
            Decode<ResponeBagBundle>(record);
            break;
        case Code::ResponeBagEdit:
            Decode<ResponeBagEditBundle>(record);
            break;
        case Code::ResponeNPCIntro:
            Decode<ResponeNPCIntroBundle>(record);
            break;
        case Code::ResponeChangeServer:
            Decode<ResponeChangeServerBundle>(record);
            break;
        // The one record decoded straight from the input, with neither the cipher round trip nor
        // the length limit above.
        case Code::ResponeVersion:
            Decode<ResponeVersionBundle>(record);
            break;
        case Code::ResponeToken:
            Decode<ResponeTokenBundle>(record);
            break;
        case Code::ResponeReConnection:
            Decode<ResponeReConnectionBundle>(record);
            break;
        case Code::ResponeError:
            Decode<ResponeRejectBundle>(record);
            break;
        // Codes without a record end here, but their bodies have already been through the cipher
        // check.
        default:
            break;
    }
    return 0;
}
