#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/records/ResponeReConnectionBundle.h"

class ResponeReConnectionBundleFormatter final
    : public Tanglow::Net::RecordFormatter<ResponeReConnectionBundle, ResponeReConnectionBundleFormatter> {
public:
    static constexpr auto Members =
        std::tuple_cat(std::make_tuple(Tanglow::Net::Field("Result", &ResponeReConnectionBundle::Result)),
                       Tanglow::Common::BundleFormatter::Members);
};

extern template class Tanglow::Net::RecordFormatter<ResponeReConnectionBundle,
                                                    ResponeReConnectionBundleFormatter>;
