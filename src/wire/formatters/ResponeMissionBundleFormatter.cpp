#include "wire/formatters/ResponeMissionBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeMissionBundle,
                                             Tanglow::Common::ResponeMissionBundleFormatter>;
