#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "lobby/IFarmContainer.h"

namespace engine {
class Object;
class ParticleSystem;
class ParticleSystemRenderer;
struct DateTime;
}  // namespace engine
class Farmfield;

// The lobby's farm, whose children are its plots. It sets the plots up, turns grown plots ripe once a
// second, keeps the screen effects of the ornamental trees that stand ripe, hides empty seed rows,
// refetches the farm when the app regains focus, and holds the flags its plots share: one tree
// question at a time, and one farm error popup a lobby visit.
class FarmContainer : public Quorvale::IFarmContainer {
public:
    static constexpr float kRipenessPeriod = 1.f;

    // One kind of ornamental tree: the seed's item ID, its layer and rank (within a layer the
    // highest kind standing shows its screen), its counter's name, its screen and the log line of a
    // counter that would fall below 0. Two kinds may share a rank and a screen.
    struct TreeKind {
        int32_t itemId;
        char layer;
        int rank;
        const char* counter;
        const char* screen;
        const char* belowZero;
    };
    static const std::array<TreeKind, 11> kTreeKinds;
    static constexpr size_t kTreeScreens = 10;

    int FarmfieldCount() const override { return static_cast<int>(farmfields.size()); }
    Quorvale::IFarmfield* GetFarmfield(int index) const override;
    // Counters to 0, and every screen off: the lay-out that follows turns on those of the trees
    // that stand.
    void ResetTreeParticleCount() override;
    void Active() override;
    // What Active does, as a task of one step.
    engine::Task StartActive();
    // Whole seconds from 1970-01-01 00:00 to the date.
    static int64_t GetTimeStp(const engine::DateTime& date);
    void ActiveByItems(Quorvale::UsedItem*) override {}
    void SetTreeParticle(int32_t itemID, bool flag);
    void SetTreeParticleCount(int32_t itemID, int v);
    void SetTreeParticleActive(int32_t itemID, bool flag);
    // Hides every seed row whose entry has no seeds left; true (and the notice shown) when none has.
    bool CheckSeedIsEmpty() override;
    void UpdateSeedBagByItemID(int itemId);
    int TreeCount(int32_t itemID) const;
    bool ScreenOn(const std::string& screen) const;

    std::vector<Farmfield*> farmfields;             // one slot a child, empty for a child without a plot
    engine::Object* UIHandler = nullptr;            // scene
    engine::ParticleSystem* HarvestCrop = nullptr;  // scene
    engine::ParticleSystemRenderer* CropRenderer = nullptr;  // scene: the harvest effect's renderer
    std::map<std::string, engine::Object*> screens;          // scene: the ten screen effects by name
    bool CanHarvest = false;
    bool waitErrorMsg = false;
    bool isTreeMsg = false;
    std::array<int, 11> treeParticleCount{};  // in the order of kTreeKinds

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFocus(bool focused) override;

private:
    engine::Task CheckCropCanHarvest();
    void SetScreen(const TreeKind& kind, bool on);
    engine::TaskHandle CheckCropCanHarvestIEnum;
};
