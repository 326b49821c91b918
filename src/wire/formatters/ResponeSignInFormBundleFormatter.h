#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeSignInFormBundle.h"

namespace Tanglow::Common {

class ResponeSignInFormBundleFormatter final
    : public Net::RecordFormatter<ResponeSignInFormBundle, ResponeSignInFormBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Net::Field("List", &ResponeSignInFormBundle::arrayDay),
                                       Net::Field("Today", &ResponeSignInFormBundle::Today)),
                       BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeSignInFormBundle,
                                                    Tanglow::Common::ResponeSignInFormBundleFormatter>;
