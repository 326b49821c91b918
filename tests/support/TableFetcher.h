#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenario/ScenarioFetcher.h"

namespace qvtest {

// Answers from a table, at once or when released; records every URL asked for.
class TableFetcher : public engine::ScenarioFetcher {
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
    bool hold = false;
    std::vector<std::pair<std::string, Done>> held;

    void Fetch(const std::string& url, Done done) override {
        asked.push_back(url);
        if (hold) {
            held.emplace_back(url, std::move(done));
            return;
        }
        Answer(url, done);
    }
    void Answer(const std::string& url, const Done& done) {
        auto it = files.find(url);
        if (it == files.end()) {
            done({false, {}, "404"});
        } else {
            done({true, it->second, {}});
        }
    }
    void Release() {
        auto pending = std::move(held);
        held.clear();
        for (auto& [url, done] : pending) Answer(url, done);
    }
    int Count(const std::string& url) const {
        return static_cast<int>(std::count(asked.begin(), asked.end(), url));
    }
};

}  // namespace qvtest
