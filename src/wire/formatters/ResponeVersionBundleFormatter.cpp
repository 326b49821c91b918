#include "wire/formatters/ResponeVersionBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeVersionBundle,
                                             Tanglow::Common::ResponeVersionBundleFormatter>;
