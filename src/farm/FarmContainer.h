#pragma once
#include <array>
#include <vector>

#include "lobby/IFarmContainer.h"

class Farmfield;

// The lobby's farm, whose children are its plots. For now what the lobby and the hub call: the
// plots in order, the reset of the tree effects and the seed check of the seed bag.
class FarmContainer : public Quorvale::IFarmContainer {
public:
    static constexpr size_t kTreeKinds = 11;

    int FarmfieldCount() const override { return static_cast<int>(farmfields.size()); }
    Quorvale::IFarmfield* GetFarmfield(int index) const override;
    void ResetTreeParticleCount() override { treeParticleCount.fill(0); }
    void Active() override;
    // Hides every seed row whose entry has no seeds left; true (and the notice shown) when none has.
    bool CheckSeedIsEmpty();
    void UpdateSeedBagByItemID(int itemId);

    std::vector<Farmfield*> farmfields;  // gathered before the first frame
    std::array<int, kTreeKinds> treeParticleCount{};

protected:
    void OnCreate() override;
    void OnFocus(bool focused) override;
};
