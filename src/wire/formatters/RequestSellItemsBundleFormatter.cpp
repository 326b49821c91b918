#include "wire/formatters/RequestSellItemsBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestSellItemsBundle,
                                             Tanglow::Common::RequestSellItemsBundleFormatter>;
