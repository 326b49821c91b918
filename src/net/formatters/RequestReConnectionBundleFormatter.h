/*
 * Maps RequestReConnectionBundle, a record in the global namespace, to the shared bundle keys
 * alone.
 */
#pragma once
#include <tuple>

#include "net/RecordFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/records/RequestReConnectionBundle.h"

class RequestReConnectionBundleFormatter final : public Tanglow::Net::RecordFormatter<RequestReConnectionBundle, RequestReConnectionBundleFormatter> {
public:
    /* A key added to the shared table also enters this message. */
    static constexpr auto Members = Tanglow::Common::BundleFormatter::Members;
};

extern template class Tanglow::Net::RecordFormatter<RequestReConnectionBundle, RequestReConnectionBundleFormatter>;
