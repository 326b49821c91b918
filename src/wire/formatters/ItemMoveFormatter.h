#pragma once
#include <tuple>

#include "wire/codec/RecordFormatter.h"
#include "wire/records/ItemMove.h"

namespace Tanglow::Common {

class ItemMoveFormatter final : public Net::RecordFormatter<ItemMove, ItemMoveFormatter> {
public:
    static constexpr auto Members =
        std::make_tuple(Net::Field("UUID", &ItemMove::UUID), Net::Field("Count", &ItemMove::Count));
};

}  // namespace Tanglow::Common

extern template class Tanglow::Net::RecordFormatter<Tanglow::Common::ItemMove,
                                                    Tanglow::Common::ItemMoveFormatter>;
