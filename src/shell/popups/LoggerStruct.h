#pragma once
#include <cstdint>
#include <functional>
#include <string>

// One entry of the debug log's queue: a line not shown yet and what to run after it.
// level: 2 error, 1 warning, anything else a normal line.
struct LoggerStruct {
    std::string msg;
    int32_t level = 0;
    std::function<void()> action;
};
