#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestPlayerWearBundle.h"

namespace Tanglow::Common {

class RequestPlayerWearBundleFormatter final
    : public Net::RecordFormatter<RequestPlayerWearBundle, RequestPlayerWearBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("Equip", &RequestPlayerWearBundle::Equip)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPlayerWearBundle,
                                                    Tanglow::Common::RequestPlayerWearBundleFormatter>;
