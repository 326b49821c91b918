#include "engine/platform/PreferenceStore.h"

#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    std::string path;
    std::map<std::string, Value> values;
};

Store g_store;
StaticReset g_reset([] { PreferenceStore::Unload(); });

constexpr size_t kMaxPrefsFileBytes = 1 << 20;

Store& Loaded() {
    std::string path = PreferenceStore::FilePath();
    if (g_store.loaded && g_store.path == path) return g_store;
    g_store = Store{};
    g_store.loaded = true;
    g_store.path = path;
    std::string text;
    if (path.empty() || !AtomicFile::Read(path, text)) return g_store;
    if (text.size() > kMaxPrefsFileBytes) {
        Log::Error("Preference store too large, ignored: " + path);
        return g_store;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("Preference store unreadable, using defaults: " + path);
        return g_store;
    }
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) continue;
        const auto& t = entry["t"];
        const auto& v = entry["v"];
        if (t == "i" && v.is_number_integer()) g_store.values[key] = v.get<int>();
        else if (t == "f" && v.is_number()) g_store.values[key] = v.get<float>();
        else if (t == "s" && v.is_string()) g_store.values[key] = v.get<std::string>();
    }
    return g_store;
}

void Persist(Store& store) {
    if (store.path.empty()) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto& [key, value] : store.values) {
        if (auto* i = std::get_if<int>(&value)) doc[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"t", "f"}, {"v", *f}};
        else doc[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
    AtomicFile::Write(store.path, doc.dump());
}

}  // namespace

std::string PreferenceStore::FilePath() {
    const std::string& base = Application::persistentDataPath();
    if (base.empty()) return {};
    return base + "/prefs.json";
}

void PreferenceStore::Unload() { g_store = Store{}; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (auto* str = std::get_if<std::string>(&it->second)) return *str;
    return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    auto& s = Loaded();
    s.values[key] = value;
    Persist(s);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    auto& s = Loaded();
    s.values[key] = value;
    Persist(s);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    auto& s = Loaded();
    s.values[key] = value;
    Persist(s);
}

bool PreferenceStore::HasKey(const std::string& key) { return Loaded().values.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    auto& s = Loaded();
    if (s.values.erase(key) != 0) Persist(s);
}

void PreferenceStore::DeleteAll() {
    auto& s = Loaded();
    s.values.clear();
    Persist(s);
}

void PreferenceStore::Save() { Persist(Loaded()); }

}  // namespace engine
