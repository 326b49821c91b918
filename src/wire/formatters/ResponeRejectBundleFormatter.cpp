#include "wire/formatters/ResponeRejectBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRejectBundle,
                                             Tanglow::Common::ResponeRejectBundleFormatter>;
