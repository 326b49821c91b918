#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/ItemEdits.h"

namespace Tanglow::Common {

class ItemEditsFormatter final : public Net::RecordFormatter<ItemEdits, ItemEditsFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("Action", &ItemEdits::Action), Net::Field("Var", &ItemEdits::Var),
                        Net::Field("UUID", &ItemEdits::UUID), Net::Field("ItemID", &ItemEdits::ItemID),
                        Net::Field("Count", &ItemEdits::Count));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ItemEdits,
                                                    Tanglow::Common::ItemEditsFormatter>;
