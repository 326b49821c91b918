#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// Body of the role-creation call: the look and the name of the new role.
struct RoleCreate_JsonBundle {
    int32_t RID = 0;
    std::string Name;

    static constexpr auto JsonFields() {
        using R = RoleCreate_JsonBundle;
        return engine::JsonFields(engine::Field("RID", &R::RID), engine::Field("Name", &R::Name));
    }
};
