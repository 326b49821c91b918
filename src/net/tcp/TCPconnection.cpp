#include "net/tcp/TCPconnection.h"

#include "engine/core/StaticReset.h"

namespace {
engine::StaticReset g_reset([] {
    TCPconnection::Token.clear();
    TCPconnection::Timeout = 10;
    TCPconnection::waitRespone = false;
    TCPconnection::targetBundle = Tanglow::Common::Code{};
    TCPconnection::bundleAmount = 0;
});
}  // namespace
