#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeTokenBundle.h"

namespace Tanglow::Common {

class ResponeTokenBundleFormatter final
    : public Net::RecordFormatter<ResponeTokenBundle, ResponeTokenBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeTokenBundle,
                                                    Tanglow::Common::ResponeTokenBundleFormatter>;
