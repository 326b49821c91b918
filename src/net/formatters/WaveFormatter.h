#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/records/Wave.h"

namespace Tanglow::Common {

class WaveFormatter final : public Net::RecordFormatter<Wave, WaveFormatter> {
public:
    static constexpr auto Members = std::make_tuple(
        Net::Field("WID", &Wave::WID),
        Net::Field("Monster", &Wave::monsters));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Wave, Tanglow::Common::WaveFormatter>;
