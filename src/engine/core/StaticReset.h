#pragma once
#include <functional>

namespace engine {

// Game code registers how to reset its static single instances; every new World runs them all, so
// each test (and each run) starts from a clean slate.
//   static engine::StaticReset reset([] { Instance = nullptr; });
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    static void RunAll();
};

}  // namespace engine
