#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestEnterWorldBundle.h"

namespace Tanglow::Common {

class RequestEnterWorldBundleFormatter final
    : public Net::RecordFormatter<RequestEnterWorldBundle, RequestEnterWorldBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("RoleID", &RequestEnterWorldBundle::RoleID)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestEnterWorldBundle,
                                                    Tanglow::Common::RequestEnterWorldBundleFormatter>;
