#include "wire/formatters/RequestDeleteRoleBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestDeleteRoleBundle,
                                             Tanglow::Common::RequestDeleteRoleBundleFormatter>;
