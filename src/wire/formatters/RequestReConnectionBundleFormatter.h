#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/RequestReConnectionBundle.h"

class RequestReConnectionBundleFormatter final
    : public Tanglow::Net::RecordFormatter<RequestReConnectionBundle, RequestReConnectionBundleFormatter> {
public:
    static constexpr auto Members = Tanglow::Common::BundleFormatter::Members;
};

extern template class Tanglow::Net::RecordFormatter<RequestReConnectionBundle,
                                                    RequestReConnectionBundleFormatter>;
