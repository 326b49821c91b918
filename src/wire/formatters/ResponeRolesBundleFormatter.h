#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeRolesBundle.h"

namespace Tanglow::Common {

class ResponeRolesBundleFormatter final
    : public Net::RecordFormatter<ResponeRolesBundle, ResponeRolesBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("Roles", &ResponeRolesBundle::Table)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRolesBundle,
                                                    Tanglow::Common::ResponeRolesBundleFormatter>;
