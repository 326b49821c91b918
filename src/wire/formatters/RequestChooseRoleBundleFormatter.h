#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestChooseRoleBundle.h"

namespace Tanglow::Common {

class RequestChooseRoleBundleFormatter final
    : public Net::RecordFormatter<RequestChooseRoleBundle, RequestChooseRoleBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("RoleID", &RequestChooseRoleBundle::RoleID)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestChooseRoleBundle,
                                                    Tanglow::Common::RequestChooseRoleBundleFormatter>;
