#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestPetsFeedBundle.h"

namespace Tanglow::Common {

class RequestPetsFeedBundleFormatter final
    : public Net::RecordFormatter<RequestPetsFeedBundle, RequestPetsFeedBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("PetID", &RequestPetsFeedBundle::PetID),
                                       Net::Field("BagID", &RequestPetsFeedBundle::BagID),
                                       Net::Field("Size", &RequestPetsFeedBundle::Size)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPetsFeedBundle,
                                                    Tanglow::Common::RequestPetsFeedBundleFormatter>;
