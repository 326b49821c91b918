#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Tanglow::Common {
// The 16-bit command code of the TCP frames; 0 is None.
enum class Code : uint16_t;
}  // namespace Tanglow::Common

// The TCP client. What is live of it is its static state: the login token that every HTTP caller
// sends as "Authorization" after login, and the reply-wait fields that a scene's wait reads.
// The statics go back to their start values with every new world.
class TCPconnection : public engine::Component {
public:
    // Written by the login replies, replaced by the role change's reply, never cleared.
    // Never log it.
    static inline std::string Token;
    // Seconds a scene waits for replies; the version reply may replace it.
    static inline int Timeout = 10;

    static inline bool waitRespone = false;
    static inline Tanglow::Common::Code targetBundle{};
    static inline int16_t bundleAmount = 0;
};
