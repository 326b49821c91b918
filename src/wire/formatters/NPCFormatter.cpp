#include "wire/formatters/NPCFormatter.h"

template class Tanglow::Net::RecordFormatter<Tanglow::Common::NPC, Tanglow::Common::NPCFormatter>;
