// Per-frame cost of a recycling row list while it scrolls, for 1,000 and 100,000 rows in the same
// viewport: the pool and the work per frame depend on the viewport only, so the two must match.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/RowCacheScrollList.h"

namespace {

constexpr float kSpeed = 1500.f;  // content units per second: about 50 a frame, a brisk fling
constexpr float kLow = 1000.f;
constexpr float kHigh = 41000.f;  // inside the 1,000-row list (240,000 long)

// Builds a world with one list of the given row count, then times frame steps while it glides back
// and forth. The row count is the only thing that differs between the two cases; viewport, row
// template, speed and range are the same.
void BM_ScrollingList(benchmark::State& state) {
    int rows = static_cast<int>(state.range(0));
    engine::Application::Reset();
    engine::World world;
    RowCacheScrollList* list = nullptr;
    engine::ScrollView* scroll = nullptr;
    int fills = 0;
    // Runs when the scene is loaded and fills in scroll and list, which are null until then. It
    // captures locals by reference, so they must outlive the world's use of the callbacks.
    world.scenes().Register("Bench", 0, [&](engine::World& w) {
        engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, "Canvas")->object();
        scroll =
            engine::UiBuilder::CreateScrollView(canvas, "List", {0.f, 0.f}, {1080.f, 1200.f}, {1080.f, 0.f});
        scroll->horizontal = false;
        // The list turns round by the velocity set in the timed loop, so the view itself must not
        // clamp or spring back.
        scroll->movementType = engine::ScrollView::MovementType::Unrestricted;
        scroll->decelerationRate = 1.f;  // a steady glide
        list = scroll->object()->AddComponent<RowCacheScrollList>();
        list->Prefab = engine::ObjectTemplate("Row", [](engine::World& world) {
            engine::Object* row = world.CreateObject("Row");
            row->AddComponent<engine::UiRect>();
            row->AddComponent<engine::Image>();
            for (int i = 0; i < 4; ++i) {
                engine::UiBuilder::CreateImage(row, "Item" + std::to_string(i), {0.f, 0.f}, {200.f, 200.f});
                engine::UiBuilder::CreateLabel(row, "Count" + std::to_string(i), "", {0.f, 0.f},
                                               {200.f, 40.f});
            }
            return row;
        });
        // One height for every row, so the work per frame does not vary with the position in the
        // list.
        list->OnHeight.Add([](int) { return 238; });
        list->OnFill.AddListener(
            [&fills](int index, engine::Object*, const RowCacheScrollList::Images& images,
                     const RowCacheScrollList::Labels& labels, const RowCacheScrollList::Buttons&,
                     const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators&) {
                ++fills;
                // Writes every image and label of the row, so a fill carries the cost of changing
                // its contents and not just of moving it.
                for (const auto& image : images) image->sprite = "item";
                for (const auto& label : labels) label->text = std::to_string(index);
            });
    });
    world.scenes().LoadScene(0);
    world.Step();
    // Must follow the load and the step, since list is set by the scene callback. The two steps
    // after it keep the first layout and fill out of the timing.
    list->InitData(rows);
    world.Step();
    world.Step();
    list->content()->setAnchoredPosition({0.f, kLow});
    scroll->velocity = {0.f, kSpeed};
    // Drops the fills made during setup, so that fills_per_frame covers the scrolling alone.
    fills = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        float y = list->content()->anchoredPosition().y;
        // Between the bounds the velocity is left as it is. At 50 units a frame the content
        // reaches 41000, which does not yet turn it, then 41050, which does; on the way back it
        // turns at 950.
        if (y > kHigh) scroll->velocity = {0.f, -kSpeed};
        if (y < kLow) scroll->velocity = {0.f, kSpeed};
        world.Step();
        ++frames;
    }
    state.counters["rows"] = rows;
    // Expected to be equal for both row counts; a difference would mean that the pool depends on
    // the length of the list.
    state.counters["views"] = list->poolSize();
    // With rows 238 high and about 50 units a frame, one fill per row entering the view comes to
    // roughly 0.2. A much higher value points to rows being filled again without need.
    state.counters["fills_per_frame"] =
        frames > 0 ? static_cast<double>(fills) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_ScrollingList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const auto& run : runs) {
                // Spread rows (standard deviation, coefficient of variation) are no frame times.
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean" &&
                    run.aggregate_name != "median")
                    continue;
                if (run.error_occurred) continue;
                // Relies on the microsecond unit of the registration: 100 becomes 100,000 ns, or
                // 0.300% of the frame.
                double ns = run.GetAdjustedRealTime() * 1e3;  // reported in microseconds
                std::printf("\n%s: %.2f us per frame while scrolling = %.3f%% of the 33.3 ms frame budget\n",
                            run.benchmark_name().c_str(), ns / 1e3, ns / 33.333e6 * 100.0);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
