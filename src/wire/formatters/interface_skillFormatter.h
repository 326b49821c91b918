#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/interface_skill.h"

namespace Tanglow::Common {

// The skill description without its picture; no message carries it.
class interface_skillFormatter final
    : public Net::RecordFormatter<Quorvale::interface_skill, interface_skillFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("iconName", &Quorvale::interface_skill::iconName),
                        Net::Field("Name", &Quorvale::interface_skill::Name),
                        Net::Field("Type", &Quorvale::interface_skill::Type),
                        Net::Field("Attack", &Quorvale::interface_skill::Attack),
                        Net::Field("AnimDurtion", &Quorvale::interface_skill::AnimDurtion),
                        Net::Field("PowerCost", &Quorvale::interface_skill::powerCost));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Quorvale::interface_skill,
                                                    Tanglow::Common::interface_skillFormatter>;
