#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Quorvale {

class PetsEntity;

// One side's row of spawn points in the turn battle: builds a point per fighter and lines the
// fighters up on them, in the order of their places (empty places take no point).
class CharacterContainer : public engine::Component {
public:
    using Places = std::vector<engine::Ref<PetsEntity>>;

    std::vector<engine::Ref<engine::Object>> spawnTransform;
    engine::ObjectTemplate empty;
    bool Reverse = false;
    float trans_offset = 1;
    bool hasPlayerEntity = false;

    void SpawnObject(const Places& places);
    void SpawnTransforms(int size, bool hasPlayer);
    engine::Vector3 GetPosition(int size, int index, bool hasPlayer) const;
    void SetReverse(bool value) { Reverse = value; }

private:
    void SwapPoints(int a, int b);
};

}  // namespace Quorvale
