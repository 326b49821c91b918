#include "wire/formatters/ResponeBagEditBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeBagEditBundle,
                                             Tanglow::Common::ResponeBagEditBundleFormatter>;
