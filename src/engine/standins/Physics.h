#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Ray.h"

namespace engine {

class Collider;
class Object;

struct RaycastHit {
    Object* object = nullptr;  // valid for the frame
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0.f;
};

// Ray casts against the colliders of the current world. A layer mask has bit n set for objects
// of layer n; the default leaves out layer kIgnoreRaycastLayer.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit (the earliest-made collider on a tie).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
    static uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace engine
