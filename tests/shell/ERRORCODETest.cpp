/*
 * Checks the error-code table behind the ERRORCODE singleton: its size, order and unique codes,
 * the messages found by Lookup, the empty result and log line for an unknown code, and that
 * threads racing to Instance get the same object.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "shell/popups/ERRORCODE.h"
#include "support/LogCapture.h"

TEST(ERRORCODE, HoldsEveryCodeOnceInTableOrder) {
    const auto& table = ERRORCODE::Instance().CODE();
    ASSERT_EQ(table.size(), 38u);
    EXPECT_EQ(table.front().first, "E-000-01");
    EXPECT_EQ(table.back().first, "E-901-05");
    std::set<std::string> codes;
    for (const auto& [code, message] : table) {
        // insert reports false for a repeated code, so a duplicate fails here under its own name.
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_EQ(code.size(), 8u) << code;
        EXPECT_FALSE(message.empty()) << code;
    }
}

TEST(ERRORCODE, LookUpsTheLoginSceneUses) {
    EXPECT_EQ(ERRORCODE::Instance().Lookup("E-001-04"), "請選擇伺服器");
    EXPECT_EQ(ERRORCODE::Instance().Lookup("E-901-01"), "帳號或密碼錯誤，請重新登入!");
    EXPECT_EQ(ERRORCODE::Instance().Lookup("E-000-01"), "無法連線至伺服器，請確認網路連線狀態");
    qvtest::LogCapture log;
    EXPECT_FALSE(ERRORCODE::Instance().Lookup("E-700-01").has_value());
    EXPECT_TRUE(log.Contains("E-700-01"));
}

TEST(ERRORCODE, ConcurrentFirstUsesShareOneInstance) {
    std::vector<const ERRORCODE*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes its own element, so the vector needs no lock; the joins below come before
    // any read.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &ERRORCODE::Instance(); });
    for (auto& t : threads) t.join();
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}
