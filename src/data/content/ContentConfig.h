#pragma once
#include <string>
#include <string_view>

#include "data/content/ContentRecord.h"
#include "engine/platform/Application.h"

namespace Quorvale {

// What every settings record shipped as one content file has: read from text, from a path, or
// from its own file under the content folder. Config names kContentFile, kName (its log prefix)
// and kWhat ("a game-server list"). A file that does not read gives the defaults, logged.
template <class Config>
struct ContentConfig {
    static Config Parse(std::string_view text, std::string_view source) {
        Config config;
        if (!ContentRecord::Parse(text, source, config, Config::kName, Config::kWhat)) return {};
        return config;
    }

    static Config Load(const std::string& path) {
        Config config;
        if (!ContentRecord::Read(path, config, Config::kName, Config::kWhat)) return {};
        return config;
    }

    static Config FromContent() { return Load(engine::Application::ContentFile(Config::kContentFile)); }
};

}  // namespace Quorvale
