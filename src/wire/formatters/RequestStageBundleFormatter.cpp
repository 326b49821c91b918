#include "wire/formatters/RequestStageBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestStageBundle,
                                             Tanglow::Common::RequestStageBundleFormatter>;
