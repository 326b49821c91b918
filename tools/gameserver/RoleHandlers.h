#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qvtools {

class LocalGameServer;

// The role answers, on the world database; every one wants the "Authorization" token of a session:
//   GET    "/login/roles"         the account's roles ({"Roles": [...]})
//   POST   "/login/create/role"   JSON {"RID", "Name"}: the account's one role, then its roles
//   DELETE "/login/role/<id>"     deletes the account's role, then its roles
//   GET    "/login/chosen"        the introductions of the creatable characters, in page order
//   GET    "/change/home/<id>"    enters the game with the account's role: a new session whose token
//                                 ({"Result": true, "Token"}) later requests must carry; the old
//                                 token's session ends
// A new role starts as LobbyHandlers' starting role says (its record here, its lobby state with it,
// in the one transaction); deleting a role deletes its lobby state. An account holds one role. Only the looks
// 0 and 1 can be created. A name is 1 to kMaxNameChars characters of UTF-8, without control characters,
// blanks at either end or the symbols that NameRefusal lists, and no other role may have it.
class RoleHandlers {
public:
    static constexpr size_t kMaxNameChars = 12;
    static constexpr int kCreatableLooks = 2;
    static constexpr size_t kMaxIdDigits = 18;

    // The error code ("E-003-02" length, "E-003-03" characters) a name is refused with; none when
    // the name may be used.
    static std::optional<std::string> NameRefusal(std::string_view name);
    // A role number of a path: decimal digits only, at most kMaxIdDigits.
    static std::optional<long long> ParseId(std::string_view text);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
