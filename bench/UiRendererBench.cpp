// Drawing one 1080 x 1920 screen off-screen, against the 33.3 ms frame: the boot scene, and the
// main lobby with its sign-in calendar open (the lobby entered against the local game server); each
// also with the PNG encoding that the driver's shot command adds.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchLobby.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "lobby/SignRewardManager.h"
#include "lobby/WatchUIManager.h"
#include "scenes/GameScenes.h"

namespace {

void BootScene(engine::World& world) {
    GameScenes::RegisterAll(world, false);
    world.scenes().LoadScene(0);
    for (int i = 0; i < 5; ++i) world.Step();
}

// The lobby with a calendar of today (the 15th) unsigned: the sign-in page opens by itself.
void SignInCalendar(BenchClient& client) {
    std::string calendar = R"({"SignList":[)";
    for (int d = 1; d <= 31; ++d) {
        calendar += (d > 1 ? "," : "") + std::string(R"({"Day":)") + std::to_string(d) +
                    R"(,"ItemType":"item","ItemID":2001,"Count":2,"Status":")" +
                    (d < 15    ? "Y"
                     : d == 15 ? "A"
                               : "F") +
                    "\"}";
    }
    client.Reply("/home/calendar", calendar + "]}");
}

void Render(benchmark::State& state, engine::World& world, bool encode) {
    engine::RenderTexture target(1080, 1920, 24);
    size_t bytes = 0;
    for (auto _ : state) {
        bool ok = engine::UiRenderer::RenderScreen(world, target);
        benchmark::DoNotOptimize(ok);
        if (encode) {
            auto png = engine::ImageCodec::EncodePng(target.ReadRgba());
            bytes = png.size();
            benchmark::DoNotOptimize(png.data());
        }
    }
    if (encode) state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_RenderBootScreen(benchmark::State& state) {
    engine::Application::Reset();
    engine::World world;
    BootScene(world);
    Render(state, world, state.range(0) != 0);
}
BENCHMARK(BM_RenderBootScreen)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderLobbyWithSignIn(benchmark::State& state) {
    BenchLobby lobby("render", SignInCalendar);
    if (!lobby.ok()) {
        state.SkipWithError("the lobby did not settle");
        return;
    }
    SignRewardManager* sign = lobby.hub() ? lobby.hub()->GetSignRewardManager() : nullptr;
    for (int i = 0; i < 90; ++i) lobby.world().Step();
    if (sign == nullptr || sign->_SignRewardCG == nullptr || sign->_SignRewardCG->alpha() < 1.f) {
        state.SkipWithError("the sign-in page is not open");
        return;
    }
    Render(state, lobby.world(), state.range(0) != 0);
}
BENCHMARK(BM_RenderLobbyWithSignIn)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
