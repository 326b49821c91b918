/*
 * Compiles the RecordFormatter members for RequestRolesBundle into this object file.
 */
#include "net/formatters/RequestRolesBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestRolesBundle, Tanglow::Common::RequestRolesBundleFormatter>;
