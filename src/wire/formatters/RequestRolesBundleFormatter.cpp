#include "wire/formatters/RequestRolesBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestRolesBundle,
                                             Tanglow::Common::RequestRolesBundleFormatter>;
