#include "wire/formatters/interface_skillFormatter.h"

template class Tanglow::Net::RecordFormatter<Quorvale::interface_skill,
                                             Tanglow::Common::interface_skillFormatter>;
