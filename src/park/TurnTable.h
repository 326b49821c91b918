#pragma once
#include <vector>

#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "park/IGameConsole.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// The prize-wheel console: a pointer that spins to the middle of a sector drawn on the device.
// The pointer's z angle stays in whole degrees between 0 and 360, so its stop test is exact.
class TurnTable : public IGameConsole {
public:
    static constexpr float kStartSpeed = -20.f;
    static constexpr float kSlowestSpeed = -2.f;
    static constexpr float kSpeedStep = 0.06f;
    static constexpr float kMinTurnDegrees = 400.f;
    static constexpr float kRestSeconds = 1.f;

    void StartGame();
    engine::Task RotatePointer();
    int CalcAngleIndex(engine::Vector2 touchAxis) const;
    // The pointer's angle at the middle of the sector.
    int FinalAngle(int index) const;
    void QuitConsole();

    engine::Ref<engine::Object> point;
    engine::Ref<engine::Button> btn_start;
    std::vector<Quorvale::IDataBaseInventoryItem> rewards;  // set in the scene, not read
    int Segmentatioin = 1;

protected:
    void OnFirstFrame() override {}
    void OnFrame() override {}

private:
    // 360 / Segmentatioin, whole degrees; a count below 1 is taken as 1.
    int SectorWidth() const;
};
