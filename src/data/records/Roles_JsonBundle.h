#pragma once
#include <optional>
#include <vector>

#include "data/records/Role_JsonBundle.h"

// Reply of the role-list, role-creation and role-deletion calls. Roles is absent when the reply
// does not carry the list.
struct Roles_JsonBundle {
    std::optional<std::vector<Role_JsonBundle>> Roles;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("Roles", &Roles_JsonBundle::Roles));
    }
};
