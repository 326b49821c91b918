#include "wire/formatters/ResponeFarmBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeFarmBundle,
                                             Tanglow::Common::ResponeFarmBundleFormatter>;
