/*
 * Maps ResponeSignInFormBundle to two keys of its own followed by the shared bundle keys.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/ResponeSignInFormBundle.h"

namespace Tanglow::Common {

class ResponeSignInFormBundleFormatter final : public Net::RecordFormatter<ResponeSignInFormBundle, ResponeSignInFormBundleFormatter> {
public:
    // The key List fills the member arrayDay. Keys are matched by exact text, so the string must
    // stay List even if the member is renamed.
    static constexpr auto Members = std::tuple_cat(std::make_tuple(
        Net::Field("List", &ResponeSignInFormBundle::arrayDay),
        Net::Field("Today", &ResponeSignInFormBundle::Today)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeSignInFormBundle, Tanglow::Common::ResponeSignInFormBundleFormatter>;
