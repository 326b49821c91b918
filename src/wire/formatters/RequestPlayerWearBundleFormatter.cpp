#include "wire/formatters/RequestPlayerWearBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestPlayerWearBundle,
                                             Tanglow::Common::RequestPlayerWearBundleFormatter>;
