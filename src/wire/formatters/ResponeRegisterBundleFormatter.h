#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeRegisterBundle.h"

namespace Tanglow::Common {

class ResponeRegisterBundleFormatter final
    : public Net::RecordFormatter<ResponeRegisterBundle, ResponeRegisterBundleFormatter> {
public:
    static constexpr auto Members = std::tuple_cat(
        std::make_tuple(Net::Field("Result", &ResponeRegisterBundle::Result)), BundleFormatter::Members);
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRegisterBundle,
                                                    Tanglow::Common::ResponeRegisterBundleFormatter>;
