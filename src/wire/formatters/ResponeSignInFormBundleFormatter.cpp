#include "wire/formatters/ResponeSignInFormBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeSignInFormBundle,
                                             Tanglow::Common::ResponeSignInFormBundleFormatter>;
