#include "wire/formatters/ResponeBagBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeBagBundle,
                                             Tanglow::Common::ResponeBagBundleFormatter>;
