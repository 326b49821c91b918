#pragma once
#include <cstdint>

namespace Quorvale::HttpConnection {

enum class HttpMethod : int32_t { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

}  // namespace Quorvale::HttpConnection
