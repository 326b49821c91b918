#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Wave.h"

namespace Tanglow::Common {

class WaveFormatter final : public Net::RecordFormatter<Wave, WaveFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("WID", &Wave::WID), Net::Field("Monster", &Wave::monsters));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Wave, Tanglow::Common::WaveFormatter>;
