/*
 * Reads the boot configuration: FromContent names the content file, Load turns it into text and
 * Parse fills the record, with a default-constructed BootConfig as the answer to a failure.
 */
#include "entry/BootConfig.h"

#include "data/content/DataBaseContentLoader.h"
#include "engine/platform/Application.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

BootConfig BootConfig::Parse(std::string_view text, std::string_view source) {
    BootConfig config;
    if (!engine::JsonReader::Read(text, config)) {
        engine::Log::Error("BootConfig: " + std::string(source) + " is not a boot configuration; using the defaults");
        // Returns a fresh record instead of config, so nothing filled in before the read failed
        // can mix with the defaults.
        return {};
    }
    return config;
}

BootConfig BootConfig::Load(const std::string& path) {
    std::string text;
    if (!Quorvale::DataBaseContentLoader::ReadFile(path, text)) return {};
    return Parse(text, path);
}

BootConfig BootConfig::FromContent() { return Load(engine::Application::ContentFile(kContentFile)); }
