#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

// A scene component whose operations a scenario's call command reaches by name: the command names
// the scene object and the operation, with its arguments as texts.
class ScenarioCallable {
public:
    virtual ~ScenarioCallable() = default;
    // False when the component has no operation of that name or the arguments do not fit it.
    virtual bool CallByName(std::string_view method, const std::vector<std::string>& args) = 0;

    // The call on the first component of the named object that takes it; false (logged) when no
    // object of that name, or none of its components, takes it.
    static bool Call(engine::World& world, std::string_view objectName, std::string_view method,
                     const std::vector<std::string>& args = {});
};
