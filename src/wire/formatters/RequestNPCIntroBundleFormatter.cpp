#include "wire/formatters/RequestNPCIntroBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestNPCIntroBundle,
                                             Tanglow::Common::RequestNPCIntroBundleFormatter>;
