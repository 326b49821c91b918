#include "wire/formatters/BundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Bundle, Tanglow::Common::BundleFormatter>;
