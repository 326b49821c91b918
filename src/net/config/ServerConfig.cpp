/*
 * Builds the game-server list from JSON: FromContent resolves the content path, Load reads that
 * file and Parse fills the fields.
 */
#include "net/config/ServerConfig.h"

#include "data/content/DataBaseContentLoader.h"
#include "engine/platform/Application.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

ServerConfig ServerConfig::Parse(std::string_view text, std::string_view source) {
    ServerConfig config;
    if (!engine::JsonReader::Read(text, config)) {
        engine::Log::Error("ServerConfig: " + std::string(source) + " is not a game-server list");
        // Returns a new object instead of config, which may already hold some entries when the
        // reader fails partway.
        return {};
    }
    return config;
}

ServerConfig ServerConfig::Load(const std::string& path) {
    std::string text;
    if (!Quorvale::DataBaseContentLoader::ReadFile(path, text)) return {};
    return Parse(text, path);
}

ServerConfig ServerConfig::FromContent() { return Load(engine::Application::ContentFile(kContentFile)); }
