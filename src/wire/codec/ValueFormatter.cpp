#include "wire/codec/ValueFormatter.h"

namespace Tanglow::Net {
namespace {

using Common::DateTime;

constexpr int64_t kSecondsToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
constexpr int64_t kMinUnixSeconds = -kSecondsToUnixEpoch;
constexpr int64_t kMaxUnixSeconds = DateTime::MaxTicks / DateTime::TicksPerSecond - kSecondsToUnixEpoch;

}  // namespace

void ValueFormatter<DateTime>::Write(MessagePackWriter& w, const DateTime& v) {
    const int64_t ticks = (v.GetKind() == DateTime::Kind::Local ? v.ToUniversalTime() : v).Ticks();
    const int64_t unixTicks = ticks - DateTime::UnixEpochTicks;
    int64_t seconds = unixTicks / DateTime::TicksPerSecond;
    int64_t rest = unixTicks % DateTime::TicksPerSecond;
    if (rest < 0) {
        rest += DateTime::TicksPerSecond;
        --seconds;
    }
    w.WriteTimestamp(seconds, static_cast<uint32_t>(rest * 100));
}

bool ValueFormatter<DateTime>::Read(MessagePackReader& r, DateTime& v) {
    int64_t seconds = 0;
    uint32_t nanoseconds = 0;
    if (!r.ReadTimestamp(seconds, nanoseconds)) return false;
    if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds)
        return r.Fail("timestamp outside years 1 to 9999");
    const int64_t ticks =
        (seconds + kSecondsToUnixEpoch) * DateTime::TicksPerSecond + static_cast<int64_t>(nanoseconds / 100);
    v = DateTime(ticks, DateTime::Kind::Utc);
    return true;
}

}  // namespace Tanglow::Net
