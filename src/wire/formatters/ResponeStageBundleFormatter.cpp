#include "wire/formatters/ResponeStageBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeStageBundle,
                                             Tanglow::Common::ResponeStageBundleFormatter>;
