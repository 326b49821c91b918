#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestPetWearBundle.h"

namespace Tanglow::Common {

class RequestPetWearBundleFormatter final
    : public Net::RecordFormatter<RequestPetWearBundle, RequestPetWearBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Chip", &RequestPetWearBundle::Chip),
                                       Net::Field("PetID", &RequestPetWearBundle::PetID)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetWearBundle,
                                                    Tanglow::Common::RequestPetWearBundleFormatter>;
