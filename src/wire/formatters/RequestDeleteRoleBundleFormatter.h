#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestDeleteRoleBundle.h"

namespace Tanglow::Common {

class RequestDeleteRoleBundleFormatter final
    : public Net::RecordFormatter<RequestDeleteRoleBundle, RequestDeleteRoleBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("RoleID", &RequestDeleteRoleBundle::RoleID)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestDeleteRoleBundle,
                                                    Tanglow::Common::RequestDeleteRoleBundleFormatter>;
