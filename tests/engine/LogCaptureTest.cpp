/*
 * Four threads write 5000 lines each to the engine log while the test thread keeps counting them
 * in the capture, and the final totals show that no line was lost.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "support/LogCapture.h"

// Servers and the client's network thread log while the test thread reads the capture.
TEST(LogCapture, KeepsEveryLineWrittenFromSeveralThreadsWhileItIsRead) {
    constexpr int kThreads = 4;
    constexpr int kLines = 5000;
    qvtest::LogCapture log;
    std::atomic<int> done{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t, &done] {
            for (int i = 0; i < kLines; ++i) engine::Log::Info("writer " + std::to_string(t));
            // Raised after the thread's last line, so the reading loop below overlaps the writing
            // until all four have finished.
            ++done;
        });
    }
    while (done < kThreads) (void)log.Count("writer ");
    for (auto& w : writers) w.join();

    EXPECT_EQ(log.Count("writer "), kThreads * kLines);
    EXPECT_EQ(static_cast<int>(log.lines().size()), kThreads * kLines);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(log.Count("writer " + std::to_string(t)), kLines);
}
