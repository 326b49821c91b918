#include "wire/formatters/ResponeEditTeamBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::ResponeEditTeamBundle,
                                             Tanglow::Common::ResponeEditTeamBundleFormatter>;
