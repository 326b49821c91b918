#include "wire/formatters/RequestEditTeamBundleFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::RequestEditTeamBundle,
                                             Tanglow::Common::RequestEditTeamBundleFormatter>;
