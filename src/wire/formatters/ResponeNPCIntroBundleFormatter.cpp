#include "wire/formatters/ResponeNPCIntroBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeNPCIntroBundle,
                                             Tanglow::Common::ResponeNPCIntroBundleFormatter>;
