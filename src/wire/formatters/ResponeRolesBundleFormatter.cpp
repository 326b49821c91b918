#include "wire/formatters/ResponeRolesBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeRolesBundle,
                                             Tanglow::Common::ResponeRolesBundleFormatter>;
