#include "wire/formatters/RequestCreateRoleBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestCreateRoleBundle,
                                             Tanglow::Common::RequestCreateRoleBundleFormatter>;
