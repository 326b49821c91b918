#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace qvtools {

// Values keyed by method and path pattern. A method "*" matches every method; a pattern ending in
// "/*" matches every sub-path below it (not the path itself). The most specific entry wins: an exact
// path over a pattern, a longer pattern over a shorter one, a named method over "*". HEAD looks up GET.
template <class T>
class RouteTable {
public:
    void set(std::string method, std::string pattern, T value) {
        entries_[{std::move(method), std::move(pattern)}] = std::move(value);
    }
    bool erase(const std::string& method, const std::string& pattern) {
        return entries_.erase({method, pattern}) > 0;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    const T* find(std::string_view method, std::string_view path) const {
        if (method == "HEAD") method = "GET";
        const T* best = nullptr;
        long bestScore = -1;
        for (const auto& [key, value] : entries_) {
            long score = Score(key.first, key.second, method, path);
            if (score > bestScore) {
                bestScore = score;
                best = &value;
            }
        }
        return best;
    }

private:
    static long Score(std::string_view method, std::string_view pattern, std::string_view wantMethod,
                      std::string_view path) {
        bool methodExact = method == wantMethod;
        if (!methodExact && method != "*") return -1;
        long pathScore;
        if (pattern == path) {
            pathScore = 1L << 30;
        } else if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == "/*") {
            std::string_view prefix = pattern.substr(0, pattern.size() - 1);  // keeps the "/"
            if (path.size() <= prefix.size() || path.substr(0, prefix.size()) != prefix) return -1;
            pathScore = static_cast<long>(prefix.size());
        } else {
            return -1;
        }
        return pathScore * 2 + (methodExact ? 1 : 0);
    }

    std::map<std::pair<std::string, std::string>, T> entries_;
};

}  // namespace qvtools
