/*
 * Formats a role's last login for display and resets a role slot to empty.
 */
#include "data/tables/DataBasePlayer.h"

namespace Quorvale {

std::string DataBasePlayer::GetLastLoginTime() const {
    if (RoleID == -1) return {};
    return LastLoginTime.Format("yyyy/MM/dd HH:mm:ss");
}

// Lists, limits, totals and LastLoginTime keep their values.
void DataBasePlayer::Clear() {
    UserID = 0;
    RoleID = -1;
    Exp = 0;
    Wallet = 0;
    Coin = 0;
    GoldCoin = 0;
    ethnicity = Ethnicity::EB;
    Level = 0;
    Fatigue = 0;
    Name.clear();
}

}  // namespace Quorvale
