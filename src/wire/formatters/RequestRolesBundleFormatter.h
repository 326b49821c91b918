#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestRolesBundle.h"

namespace Tanglow::Common {

class RequestRolesBundleFormatter final
    : public Net::RecordFormatter<RequestRolesBundle, RequestRolesBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("Auth", &RequestRolesBundle::Auth)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestRolesBundle,
                                                    Tanglow::Common::RequestRolesBundleFormatter>;
