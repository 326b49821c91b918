#include "wire/formatters/RequestSpreadSeedBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestSpreadSeedBundle,
                                             Tanglow::Common::RequestSpreadSeedBundleFormatter>;
