#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// A stand-in for a navigation-mesh agent: sent to a destination, it walks its object there in a
// straight line at its speed (scaled time), and stops once within the stopping distance; with
// automatic braking off it walks on to the destination itself. Headless there is no mesh, so
// every destination is reachable.
class NavigationAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.f;
    bool autoBraking = true;
    bool isStopped = false;

    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    void ResetPath();
    void Warp(Vector3 position);

protected:
    void OnFrame() override;

private:
    void SetWorldPosition(Vector3 p);
    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
};

}  // namespace engine
