#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeChangeServerBundle.h"

namespace Tanglow::Common {

class ResponeChangeServerBundleFormatter final
    : public Net::RecordFormatter<ResponeChangeServerBundle, ResponeChangeServerBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("IP", &ResponeChangeServerBundle::IP),
                                       Net::Field("Port", &ResponeChangeServerBundle::Port),
                                       Net::Field("M", &ResponeChangeServerBundle::M),
                                       Net::Field("Index", &ResponeChangeServerBundle::Index)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeChangeServerBundle,
                                                    Tanglow::Common::ResponeChangeServerBundleFormatter>;
