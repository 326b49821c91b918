#include "wire/formatters/RequestUseMosaicFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestUseMosaic,
                                             Tanglow::Common::RequestUseMosaicFormatter>;
