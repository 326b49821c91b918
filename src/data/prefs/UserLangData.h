#pragma once
#include <string>
#include <tuple>
#include <utility>

// The language choice kept in the preference file "userLang": "0" English, "1" simplified
// Chinese, "2" traditional Chinese.
struct UserLangData {
    std::string userLang = "0";

    static constexpr auto Fields() { return std::make_tuple(std::pair{"userLang", &UserLangData::userLang}); }
};
