// The backpack's sort of a full bag: n² comparisons with no cached keys, each stroke key converted
// afresh and each gain time parsed afresh. Reported against the 33.3 ms frame the sort runs inside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/tables/IDataBase.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "inventory/BackPackManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kStrokeKey = 2;
constexpr int kGainTimeKey = 8;

std::vector<Quorvale::IDataBaseInventoryItemPtr> Bag(int n) {
    static const char* const kNames[] = {"一角獸", "人參", "囌", "儽",    "伎倆",
                                         "恒星",   "譙樓", "鼞", "Apple", "7號"};
    std::mt19937 random(7u);
    auto next = [&random](unsigned most) { return static_cast<unsigned>(random() % most); };
    std::vector<Quorvale::IDataBaseInventoryItemPtr> bag;
    for (int i = 0; i < n; ++i) {
        auto entry = std::make_shared<Quorvale::IDataBaseInventoryItem>();
        entry->ItemID = 1000 + static_cast<int>(next(500));
        auto info = std::make_shared<Quorvale::IDataBase>();
        info->Name = kNames[next(10)];
        entry->itemInfo = info;
        char gained[32];
        std::snprintf(gained, sizeof gained, "2026-%02u-%02uT%02u:%02u:00", 1 + next(12), 1 + next(28),
                      next(24), next(60));
        entry->GainTime = gained;
        bag.push_back(entry);
    }
    return bag;
}

void BM_SortFullBag(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int key = static_cast<int>(state.range(1));
    const std::vector<Quorvale::IDataBaseInventoryItemPtr> shuffled = Bag(n);
    BackPackManager panel;
    panel._currentBPType = BackPackManager::BackPackType::ITEM;
    panel.CategoryKinds = key;
    std::vector<Quorvale::IDataBaseInventoryItemPtr> bag;
    panel._itemBackPack = &bag;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bag = shuffled;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        panel.DoCategory(true);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(bag.data());
    }
    state.counters["share_of_frame"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    state.SetLabel(key == kStrokeKey ? "by strokes" : "by gain time");
}

// 100: the starting role's bag limit; 200: the pet-slot limit a role starts with on the client.
BENCHMARK(BM_SortFullBag)
    ->ArgsProduct({{100, 200}, {kStrokeKey, kGainTimeKey}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
