#include "wire/formatters/RequestChooseRoleBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestChooseRoleBundle,
                                             Tanglow::Common::RequestChooseRoleBundleFormatter>;
