#include "gameserver/RouteScript.h"

namespace qvtools {

const char* RouteFaultName(RouteFault fault) {
    switch (fault) {
        case RouteFault::None:
            return "none";
        case RouteFault::Hang:
            return "hang";
        case RouteFault::Drop:
            return "drop";
        case RouteFault::Garbage:
            return "garbage";
        case RouteFault::Lose:
            return "lose";
    }
    return "none";
}

std::optional<RouteFault> ParseRouteFault(std::string_view name) {
    for (RouteFault f :
         {RouteFault::None, RouteFault::Hang, RouteFault::Drop, RouteFault::Garbage, RouteFault::Lose})
        if (name == RouteFaultName(f)) return f;
    return std::nullopt;
}

}  // namespace qvtools
