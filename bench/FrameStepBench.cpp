// Cost of one frame step with 1,000 objects, 1,000 live tasks in mixed waits and 100 per-frame
// components, on the virtual clock.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Waits.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

// Gives each of the 1,000 objects a component that can own a task.
class Idle : public engine::Component {};

int g_flag = 0;

// Endless task whose kind modulo 4 picks its wait, so kinds 0 to 999 give 250 tasks to each wait.
// It has no return path: a finished wait leads straight into the next one, which keeps the load
// constant.
engine::Task Mixed(int kind) {
    for (;;) {
        switch (kind % 4) {
            case 0:
                co_await engine::NextFrame{};
                break;
            case 1:
                co_await engine::WaitSeconds(0.5f);
                break;
            case 2:
                // The tasks of this kind share g_flag, so one evaluation in eight is true,
                // whichever task makes it, and their waits end at different times.
                co_await engine::WaitUntil([] { return (++g_flag & 7) == 0; });
                break;
            default:
                co_await engine::EndOfFrame{};
                break;
        }
    }
}

void BM_FrameStep(benchmark::State& state) {
    engine::Application::Reset();
    engine::World world;
    world.scenes().Register("Bench", 0, [](engine::World& w) {
        for (int i = 0; i < 1000; ++i) {
            auto* o = w.CreateObject("o" + std::to_string(i));
            o->AddComponent<Idle>();
            if (i < 100) o->AddComponent<Ticker>();
        }
    });
    world.scenes().LoadScene(0);
    world.Step();
    auto idles = world.FindAllComponents<Idle>();
    // Needs 1,000 Idle components in the result, so the scene must be loaded and stepped before
    // the search.
    for (int i = 0; i < 1000; ++i) idles[static_cast<size_t>(i)]->StartTask(Mixed(i));
    // Keeps the first frame with the tasks out of the timing.
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["tasks"] = static_cast<double>(world.tasks().liveCount());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const auto& run : runs) {
                // Reported 333.33 becomes 333,330 ns, which is 1.000% of the 33.333e6 ns in a
                // frame.
                double ns = run.GetAdjustedRealTime() * 1e3;  // reported in microseconds
                std::printf("\n%s: %.1f us per frame = %.3f%% of the 33.3 ms frame budget\n",
                            run.benchmark_name().c_str(), ns / 1e3, ns / 33.333e6 * 100.0);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
