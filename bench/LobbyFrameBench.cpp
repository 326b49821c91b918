// One frame of the main lobby with the watch hub and every lobby panel built, the seed bag filled
// and the pet bag made, against the 33.3 ms frame: in the lobby view, and in the farm view with
// the pointer held over a plot (a ray cast and a plot's Active every frame).
#include <benchmark/benchmark.h>

#include "BenchLobby.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/standins/Camera.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"
#include "lobby/MainLobbyManager.h"

namespace {

void BM_LobbyFrame(benchmark::State& state) {
    BenchLobby lobby("lobby");
    if (!lobby.ok()) {
        state.SkipWithError("the lobby did not settle");
        return;
    }
    for (auto _ : state) lobby.world().Step();
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameFarmViewHeldPress(benchmark::State& state) {
    BenchLobby lobby("lobby");
    if (!lobby.ok()) {
        state.SkipWithError("the lobby did not settle");
        return;
    }
    lobby.lobby()->AimToFram();
    for (int i = 0; i < 60; ++i) lobby.world().Step();
    auto* farm = lobby.world().FindFirstComponent<FarmContainer>();
    engine::Vector3 at = lobby.lobby()->cameraMain->WorldToScreen(farm->farmfields[9]->object()->position());
    lobby.world().input().InjectPointerDown({at.x, at.y});
    lobby.world().Step();
    for (auto _ : state) lobby.world().Step();
    if (farm->farmfields[9]->activeCalls == 0) state.SkipWithError("the press reached no plot");
}
BENCHMARK(BM_LobbyFrameFarmViewHeldPress)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
