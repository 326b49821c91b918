/*
 * Finds a scene object by name and offers the call to its ScenarioCallable components in turn
 * until one accepts; a missing object and a refusal by them all end in the same logged false.
 */
#include "story/ScenarioCallable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

bool ScenarioCallable::Call(engine::World& world, std::string_view objectName, std::string_view method,
                            const std::vector<std::string>& args) {
    engine::Object* target = world.Find(objectName);
    if (target != nullptr) {
        for (ScenarioCallable* c : target->GetComponents<ScenarioCallable>())
            if (c->CallByName(method, args)) return true;
    }
    engine::Log::Error("ScenarioCallable: no " + std::string(objectName) + "." + std::string(method) +
                       " to call");
    return false;
}
