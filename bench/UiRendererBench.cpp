// Drawing one 1080 x 1920 screen of the boot scene off-screen, against the 33.3 ms frame; and the
// same with the PNG encoding that the driver's shot command adds.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "scenes/GameScenes.h"

namespace {

void BootScene(engine::World& world) {
    GameScenes::RegisterAll(world, false);
    world.scenes().LoadScene(0);
    for (int i = 0; i < 5; ++i) world.Step();
}

void BM_RenderBootScreen(benchmark::State& state) {
    engine::Application::Reset();
    engine::World world;
    BootScene(world);
    engine::RenderTexture target(1080, 1920, 24);
    for (auto _ : state) {
        bool ok = engine::UiRenderer::RenderScreen(world, target);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_RenderBootScreen)->Unit(benchmark::kMillisecond);

void BM_RenderAndEncodeBootScreen(benchmark::State& state) {
    engine::Application::Reset();
    engine::World world;
    BootScene(world);
    engine::RenderTexture target(1080, 1920, 24);
    for (auto _ : state) {
        engine::UiRenderer::RenderScreen(world, target);
        auto png = engine::ImageCodec::EncodePng(target.ReadRgba());
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_RenderAndEncodeBootScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
