/*
 * Fills one route table with exact, sub-path and any-method entries, then checks which of them
 * answers a request. A lookup yields a pointer to the stored value, or null when no entry covers
 * the request.
 */
#include <gtest/gtest.h>

#include "gameserver/RouteTable.h"

namespace {

TEST(RouteTable, MostSpecificEntryWins) {
    qvtools::RouteTable<std::string> table;
    table.set("*", "/home/calendar", "any-exact");
    table.set("GET", "/home/calendar", "get-exact");
    table.set("*", "/home/*", "any-home");
    table.set("GET", "/home/calendar/*", "get-calendar-sub");
    table.set("PUT", "/home/game/slot", "put-slot");

    struct Case {
        const char* method;
        const char* path;
        const char* want;  // nullptr: nothing
    };
    const Case cases[] = {
        {"GET", "/home/calendar", "get-exact"},
        {"HEAD", "/home/calendar", "get-exact"},
        {"POST", "/home/calendar", "any-exact"},
        {"GET", "/home/calendar/5", "get-calendar-sub"},
        {"POST", "/home/calendar/5", "any-home"},
        {"GET", "/home/game/slot", "any-home"},
        {"PUT", "/home/game/slot", "put-slot"},
        {"PUT", "/home/game/slot/win", "any-home"},  // a sub-path is another path
        {"GET", "/home", nullptr},                   // "/home/*" covers sub-paths only
        {"GET", "/homework", nullptr},
        {"GET", "/login/ver", nullptr},
    };
    for (const auto& c : cases) {
        const std::string* got = table.find(c.method, c.path);
        if (c.want) {
            // Stops the test here, since the next line dereferences the pointer.
            ASSERT_NE(got, nullptr) << c.method << " " << c.path;
            EXPECT_EQ(*got, c.want) << c.method << " " << c.path;
        } else {
            EXPECT_EQ(got, nullptr) << c.method << " " << c.path;
        }
    }
    // Erasing removes just the GET entry, so the any-method entry on the same path answers
    // afterwards.
    EXPECT_TRUE(table.erase("GET", "/home/calendar"));
    EXPECT_EQ(*table.find("GET", "/home/calendar"), "any-exact");
}

}  // namespace
