#include "wire/formatters/ResponePlayerBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponePlayerBundle,
                                             Tanglow::Common::ResponePlayerBundleFormatter>;
