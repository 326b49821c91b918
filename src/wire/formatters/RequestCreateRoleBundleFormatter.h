#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestCreateRoleBundle.h"

namespace Tanglow::Common {

class RequestCreateRoleBundleFormatter final
    : public Net::RecordFormatter<RequestCreateRoleBundle, RequestCreateRoleBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("RID", &RequestCreateRoleBundle::RID),
                                       Net::Field("Name", &RequestCreateRoleBundle::Name)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestCreateRoleBundle,
                                                    Tanglow::Common::RequestCreateRoleBundleFormatter>;
