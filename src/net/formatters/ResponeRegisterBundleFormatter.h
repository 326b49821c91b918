/*
 * Maps ResponeRegisterBundle to its Result key followed by the shared bundle keys.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/ResponeRegisterBundle.h"

namespace Tanglow::Common {

class ResponeRegisterBundleFormatter final : public Net::RecordFormatter<ResponeRegisterBundle, ResponeRegisterBundleFormatter> {
public:
    // A missing Result reads as its type's zero value, so the caller can't tell it from one sent
    // as zero.
    static constexpr auto Members = std::tuple_cat(std::make_tuple(
        Net::Field("Result", &ResponeRegisterBundle::Result)),
        BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRegisterBundle, Tanglow::Common::ResponeRegisterBundleFormatter>;
