#include "wire/formatters/RoleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::Role, Tanglow::Common::RoleFormatter>;
