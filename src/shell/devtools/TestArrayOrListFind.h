#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"

// Developer check of a list search: the first element equal to each of 0..8, or 0 when none.
class TestArrayOrListFind : public engine::Component {
public:
    std::array<int, 9> box{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> ibox;
    std::array<int, 15> intex{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

protected:
    void OnFirstFrame() override;
};
