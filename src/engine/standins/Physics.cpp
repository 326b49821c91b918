/*
 * Tests a ray against the live colliders of the current world and sorts the hits by distance. Both
 * Raycast forms go through RaycastAll, so they share its filtering and order, and asking for one
 * hit costs as much as asking for all.
 */
#include "engine/standins/Physics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/standins/Collider.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    World* world = World::CurrentOrNull();
    // The negated comparison also turns away a NaN distance; infinity passes.
    if (world == nullptr || !(maxDistance >= 0.f)) return hits;
    Ray r{ray.origin, ray.direction.normalized()};
    for (Collider* c : world->FindAllComponents<Collider>()) {
        // A layer outside 0 to 31 has no bit, so its colliders are not hit under any mask,
        // kAllLayers included.
        if (!c->isLive() || (LayerBit(c->object()->layer()) & layerMask) == 0) continue;
        if (auto t = c->Intersect(r, maxDistance)) hits.push_back({c->object(), c, r.GetPoint(*t), *t});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss, hit keeps whatever the caller had in it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace engine
