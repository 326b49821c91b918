/*
 * SpawnObject looks for a player among the fighters, counts them, has SpawnTransforms rebuild the
 * points and then hangs each fighter on its point. Fighter and point are matched by index in
 * spawnTransform, whose order stays fixed. For rows of four or five, SwapPoints then changes where
 * the points stand, and the fighters move along as children.
 */
#include "combat/CharacterContainer.h"

#include <string>

#include "combat/PetsEntity.h"
#include "engine/core/World.h"

namespace Quorvale {

namespace {

engine::Vector3 ParentAngles(const engine::Object* o) {
    engine::Vector3 sum;
    for (const engine::Object* p = o->parent(); p != nullptr; p = p->parent()) sum = sum + p->localAngles;
    return sum;
}

}  // namespace

void CharacterContainer::SpawnObject(const Places& places) {
    int n = 0;
    for (const auto& place : places) {
        PetsEntity* fighter = place.get();
        if (fighter == nullptr) continue;
        if (fighter->IsPlayerEntity) {
            hasPlayerEntity = true;
            break;
        }
    }
    // Counted in a loop of its own, since the search above can stop at the first player.
    for (const auto& place : places) n += place ? 1 : 0;

    SpawnTransforms(n, hasPlayerEntity);

    size_t point = 0;
    for (const auto& place : places) {
        PetsEntity* fighter = place.get();
        if (fighter == nullptr) continue;
        engine::Object* spawn = point < spawnTransform.size() ? spawnTransform[point].get() : nullptr;
        ++point;
        if (spawn == nullptr) continue;
        fighter->object()->SetParent(spawn);
        fighter->object()->localPosition = {};
        // No turn: the point faces the world's way, whatever the container's.
        spawn->localAngles = -ParentAngles(spawn);
    }

    // With five points at p0 to p4, the first swap puts 4 on p2 and 2 on p4, the second puts 2 on
    // p3 and 3 on p4.
    if (spawnTransform.size() == 5) {
        SwapPoints(4, 2);
        SwapPoints(2, 3);
    } else if (spawnTransform.size() == 4) {
        SwapPoints(2, 3);
    }
}

void CharacterContainer::SpawnTransforms(int size, bool hasPlayer) {
    engine::ObjectTemplate::DestroyChildren(object());
    spawnTransform.clear();
    for (int a = 0; a < size; ++a) {
        engine::Object* spawn = empty.valid() ? empty.Instantiate(world(), object(), true) : nullptr;
        if (spawn == nullptr) spawn = world().CreateObject(std::to_string(a), object());
        spawn->setName(std::to_string(a));
        spawn->localPosition = GetPosition(size, a, hasPlayer);
        spawnTransform.emplace_back(spawn);
    }
}

engine::Vector3 CharacterContainer::GetPosition(int size, int index, bool hasPlayer) const {
    const float u = trans_offset;
    const auto i = static_cast<float>(index);
    const auto n = static_cast<float>(size);
    if (hasPlayer) {
        // For four points at offset 1 the step is 1.5 - 0.64 = 0.86, so x runs 0, -0.86, -1.72,
        // -2.58 while z alternates between -0.6 and 0.6.
        engine::Vector3 p{-(i * u * (1.5f - 0.16f * n)), 0.f, 0.f};
        if (size >= 4) p.z = (index % 2 != 0 ? 0.6f : -0.6f) * u;
        return p;
    }
    // Four points at offset 1 stand at -1.2, -0.2, 0.8 and 1.8.
    return {(i - (n - 1.f) / 2.5f) * u, 0.f, 0.f};
}

void CharacterContainer::SwapPoints(int a, int b) {
    engine::Object* first = spawnTransform[static_cast<size_t>(a)].get();
    engine::Object* second = spawnTransform[static_cast<size_t>(b)].get();
    if (first == nullptr || second == nullptr) return;
    // Both positions are read before either point moves; otherwise the second offset would come
    // from the moved first point.
    const engine::Vector3 firstWorld = first->position();
    const engine::Vector3 secondWorld = second->position();
    first->localPosition = first->localPosition + (secondWorld - firstWorld);
    second->localPosition = second->localPosition + (firstWorld - secondWorld);
}

}  // namespace Quorvale
