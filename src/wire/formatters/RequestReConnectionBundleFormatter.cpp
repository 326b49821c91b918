#include "wire/formatters/RequestReConnectionBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<RequestReConnectionBundle, RequestReConnectionBundleFormatter>;
