#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/NPC.h"

namespace Tanglow::Common {

class NPCFormatter final : public Net::RecordFormatter<NPC, NPCFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("RID", &NPC::RID), Net::Field("Name", &NPC::Name),
                        Net::Field("Sex", &NPC::Sex), Net::Field("Memo", &NPC::Memo),
                        Net::Field("Personality", &NPC::Personality), Net::Field("FName", &NPC::FName));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::NPC, Tanglow::Common::NPCFormatter>;
