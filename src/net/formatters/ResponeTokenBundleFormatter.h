#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/ResponeTokenBundle.h"

namespace Tanglow::Common {

class ResponeTokenBundleFormatter final : public Net::RecordFormatter<ResponeTokenBundle, ResponeTokenBundleFormatter> {
public:
    static constexpr auto Members = BundleFormatter::Members;
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeTokenBundle, Tanglow::Common::ResponeTokenBundleFormatter>;
