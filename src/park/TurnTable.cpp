/*
 * Spins the pointer to a sector chosen before it moves. StartGame locks the button and starts
 * RotatePointer, which draws a random direction, has CalcAngleIndex turn it into a sector and
 * FinalAngle into a pointer angle, then turns the pointer frame by frame until it stands on that
 * angle. The button is released after a short rest.
 */
#include "park/TurnTable.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"

namespace {

// An angle in whole degrees brought into 0..359.
float Wrap(float degrees) {
    // fmod keeps the sign: -20 stays -20 here and becomes 340 below.
    float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0.f ? wrapped + 360.f : wrapped;
}

}  // namespace

int TurnTable::SectorWidth() const { return 360 / (Segmentatioin < 1 ? 1 : Segmentatioin); }

void TurnTable::StartGame() {
    if (engine::Button* start = btn_start.get()) start->interactable = false;
    StartTask(RotatePointer());
}

int TurnTable::CalcAngleIndex(engine::Vector2 touchAxis) const {
    const double angle = std::atan2(-static_cast<double>(touchAxis.y), -static_cast<double>(touchAxis.x)) *
                             180.0 / std::numbers::pi +
                         180.0;
    const int sectors = Segmentatioin < 1 ? 1 : Segmentatioin;
    // With 7 sectors the width is 51, and an angle of 358 gives 7, one past the last index.
    const int index = static_cast<int>(angle / SectorWidth());
    // Where the width does not divide 360, the last degrees of the turn belong to the last sector.
    return index >= sectors ? sectors - 1 : index;
}

int TurnTable::FinalAngle(int index) const {
    const int width = SectorWidth();
    // Four sectors and index 1 give -45 - 90 = -135, hence 225.
    const int angle = -(width / 2) - width * index;
    return angle < 0 ? angle + 360 : angle;
}

engine::Task TurnTable::RotatePointer() {
    if (engine::Object* p = point.get()) p->localAngles = {};
    const engine::Vector2 direction{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
    const int index = CalcAngleIndex(direction);
    const int finalAngle = FinalAngle(index);
    engine::Log::Info("angle: " + std::to_string(finalAngle) + " result: " + std::to_string(index));

    float turned = 0.f;
    float speed = kStartSpeed;
    while (true) {
        engine::Object* p = point.get();
        if (p == nullptr) co_return;  // the pointer went with its console
        // Truncated so that the angle stays whole and can meet finalAngle exactly: a speed of
        // -19.94 turns the pointer by 19 degrees.
        p->localAngles.z = Wrap(p->localAngles.z + std::trunc(speed));
        turned += std::fabs(speed);
        if (speed < kSlowestSpeed) speed += kSpeedStep;
        if (turned >= kMinTurnDegrees && static_cast<int>(p->localAngles.z) == finalAngle) break;
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds(kRestSeconds);
    if (engine::Button* start = btn_start.get()) start->interactable = true;
}

void TurnTable::QuitConsole() { world().Destroy(object()); }
