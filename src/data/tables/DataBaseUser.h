/*
 * Defines the account record, which shares ownership of its role slots and lists its simple values
 * in a member table.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataBasePlayer.h"
#include "data/tables/IDataBase.h"
#include "engine/platform/DateTime.h"

namespace Quorvale {

// An account; playerList holds its role slots. UUID is the server's user number.
class DataBaseUser : public IDataBase {
public:
    // Not in the member table, and neither is RegTime; code going through the table leaves both
    // alone. Entries are shared, so a role outlives its removal from this list while someone holds
    // it.
    std::vector<std::shared_ptr<DataBasePlayer>> playerList;
    // Only a number here; adding to playerList does not check it.
    int16_t PlayersLimit = 8;
    std::string accountID;
    std::string Referral;
    engine::DateTime RegTime = engine::DateTime::Now();
    float Wallet = 0;

    static constexpr auto JsonFields() {
        using R = DataBaseUser;
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(engine::Field("PlayersLimit", &R::PlayersLimit),
                               engine::Field("accountID", &R::accountID),
                               engine::Field("Referral", &R::Referral), engine::Field("Wallet", &R::Wallet)));
    }
};

using DataBaseUserPtr = std::shared_ptr<DataBaseUser>;

}  // namespace Quorvale
