#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/Bundle.h"

namespace Tanglow::Common {

class BundleFormatter final : public Net::RecordFormatter<Bundle, BundleFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("Token", &Bundle::Token), Net::Field("Time", &Bundle::time));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::Bundle,
                                                    Tanglow::Common::BundleFormatter>;
