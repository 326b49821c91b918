#include <gtest/gtest.h>

#include "engine/math/Vector.h"
#include "engine/standins/Camera.h"

namespace {

using engine::Camera;
using engine::Vector3;

// The turn that LookRotation gives must take +z onto the direction, whatever the quadrant and
// however steep, or a figure would face away from where it walks.
TEST(LookRotationTest, TurnsForwardOntoTheDirection) {
    const Vector3 cases[] = {
        {0.f, 0.f, 5.f},  {3.f, 0.f, 0.f},  {-3.f, 0.f, 0.f}, {0.f, 0.f, -2.f}, {1.f, 0.f, -1.f},
        {-4.f, 0.f, 3.f}, {2.f, 1.5f, 7.f}, {0.f, -3.f, 1.f}, {0.f, 6.f, 0.f},
    };
    for (Vector3 d : cases) {
        Vector3 angles = Camera::LookRotation(d);
        Vector3 turned = Camera::Rotate(angles, {0.f, 0.f, 1.f});
        Vector3 want = d.normalized();
        EXPECT_NEAR(turned.x, want.x, 1e-4f) << d.x << "," << d.y << "," << d.z;
        EXPECT_NEAR(turned.y, want.y, 1e-4f) << d.x << "," << d.y << "," << d.z;
        EXPECT_NEAR(turned.z, want.z, 1e-4f) << d.x << "," << d.y << "," << d.z;
        EXPECT_FLOAT_EQ(angles.z, 0.f) << "no roll";
    }
}

TEST(LookRotationTest, NoDirectionGivesNoTurn) {
    for (Vector3 d : {Vector3{}, Vector3{1e-9f, 0.f, 0.f}, Vector3{NAN, 0.f, 1.f}}) {
        Vector3 angles = Camera::LookRotation(d);
        EXPECT_EQ(angles.x, 0.f);
        EXPECT_EQ(angles.y, 0.f);
        EXPECT_EQ(angles.z, 0.f);
    }
}

}  // namespace
