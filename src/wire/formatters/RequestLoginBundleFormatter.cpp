#include "wire/formatters/RequestLoginBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestLoginBundle,
                                             Tanglow::Common::RequestLoginBundleFormatter>;
