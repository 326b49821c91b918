// Parsing a 10,000-line chapter file (text lines, calls, pauses, labels, parameters and files in
// the mix a real chapter has), against the 33.3 ms frame: a chapter is parsed within one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/scenario/ChapterParser.h"

namespace {

// Builds the text in memory, so no file read is timed. A comment line, 40 parameters and 60 files
// come first, then the lines numbered 100 to 9999; each hundred of those holds one label, three
// calls, two pauses and 94 text lines.
std::string TenThousandLines() {
    std::string text = "# generated\n";
    for (int i = 0; i < 40; ++i)
        text += "@param p" + std::to_string(i) + " text value " + std::to_string(i) + "\n";
    for (int i = 0; i < 60; ++i) text += "@file asset files/picture_" + std::to_string(i) + ".asset\n";
    for (int line = 100; line < 10000; ++line) {
        if (line % 100 == 0) {
            text += "*" + std::to_string(line / 100) + "_1\n";
        } else if (line % 25 == 0) {
            text += "@call StoryControlManager SetStoryBackgroundTapReceiverEnable true\n";
        } else if (line % 50 == 1) {
            text += "@pause\n";
        } else {
            text += "The keeper {p1} walks on along the river, line " + std::to_string(line) +
                    " of the chapter.\n";
        }
    }
    return text;
}

void BM_ParseTenThousandLineChapter(benchmark::State& state) {
    // Built once before the loop, so only Parse and the release of its result are timed.
    const std::string text = TenThousandLines();
    for (auto _ : state) {
        auto result = engine::ChapterParser::Parse(text);
        if (!result.chapter) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseTenThousandLineChapter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const auto& run : runs) {
                // The unit follows the registration above, so changing one means changing the
                // other. A time of 3.333 prints as 10.0%.
                double ms = run.GetAdjustedRealTime();  // reported in milliseconds
                std::printf("\n%s: %.3f ms = %.1f%% of the 33.3 ms frame\n", run.benchmark_name().c_str(), ms,
                            ms / 33.333 * 100.0);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
