#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeVersionBundle.h"

namespace Tanglow::Common {

class ResponeVersionBundleFormatter final
    : public Net::RecordFormatter<ResponeVersionBundle, ResponeVersionBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("Ver", &ResponeVersionBundle::Version),
                                       Net::Field("Timeout", &ResponeVersionBundle::Timeout)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeVersionBundle,
                                                    Tanglow::Common::ResponeVersionBundleFormatter>;
