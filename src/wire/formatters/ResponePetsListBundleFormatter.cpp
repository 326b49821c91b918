#include "wire/formatters/ResponePetsListBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponePetsListBundle,
                                             Tanglow::Common::ResponePetsListBundleFormatter>;
