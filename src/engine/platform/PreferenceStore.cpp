/*
 * Reads and changes of preferences go through Loaded, which fills one shared in-memory map from
 * the JSON file on first use and again when the data folder's path changes. Getters look in that
 * map. Setters edit it and hand it to Persist, which writes the whole map out again. In the file
 * each key holds an object with a type tag "t" and a value "v", so a value comes back as the type
 * it was set with.
 */
#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    // Set before the file is read, so a missing or refused file is not tried again on each access.
    bool loaded = false;
    bool held = false;  // the file is there but could not be read: never saved over in this run
    // Where the values came from. Loaded compares it with the current path to notice a new data
    // folder.
    std::string path;
    std::map<std::string, Value> values;
};

Store g_store;
StaticReset g_reset([] { PreferenceStore::Unload(); });

constexpr size_t kMaxPrefsFileBytes = 1 << 20;

// Expects a JSON integer. Unsigned values are tested apart because one above the int64 range would
// turn negative in the signed read: 18446744073709551615 would become -1 and pass the range check.
std::optional<int> AsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}

// The range is tested before the cast, since converting a double beyond float's range is
// undefined. 1e39 gives nullopt.
std::optional<float> AsFloat(const nlohmann::json& v) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

Store& Loaded() {
    std::string path = PreferenceStore::FilePath();
    if (g_store.loaded && g_store.path == path) return g_store;
    // Starting from a fresh Store also clears held, so neither values nor a refusal to save carry
    // over from another folder.
    g_store = Store{};
    g_store.loaded = true;
    g_store.path = path;
    std::string text;
    // Without a data folder the store works in memory alone, and Persist returns early for the
    // same reason.
    if (path.empty()) return g_store;
    // Once a run: what a crash left half-written in an earlier one goes.
    AtomicFile::RemoveStaleTemps(Application::persistentDataPath());
    auto read = AtomicFile::Read(path, text, kMaxPrefsFileBytes);
    // No file yet is the normal first run: held stays false, so the first change creates it.
    if (read.missing()) return g_store;
    if (!read) {
        Log::Error("Preference store cannot be read (" + std::string(FileRead::StatusName(read.status)) +
                   "), using defaults and leaving it as it is: " + read.reason);
        g_store.held = true;
        return g_store;
    }
    // The false turns exceptions off. Bad JSON then gives a discarded value, which is not an
    // object and so takes the same branch as valid JSON of another kind, such as an array.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        // Kept beside before a change writes over it; held when even that fails.
        if (AtomicFile::KeepBeside(path, ".damaged")) {
            Log::Error("Preference store unreadable, using defaults: " + path + "; kept as " + path +
                       ".damaged");
        } else {
            Log::Error(
                "Preference store unreadable and could not be kept beside, using defaults and leaving "
                "it as it is: " +
                path);
            g_store.held = true;
        }
        return g_store;
    }
    for (auto& [key, entry] : doc.items()) {
        // Entries of another shape are skipped. They are not in the map, so the next save leaves
        // them out of the file.
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) continue;
        const auto& t = entry["t"];
        const auto& v = entry["v"];
        // A number out of its type's range reads as missing rather than wrapped or infinite.
        if (t == "i" && v.is_number_integer()) {
            if (auto i = AsInt(v)) g_store.values[key] = *i;
        } else if (t == "f" && v.is_number()) {
            // Whole numbers count here too, so a value of 2 tagged "f" reads as 2.0.
            if (auto f = AsFloat(v)) g_store.values[key] = *f;
        } else if (t == "s" && v.is_string()) {
            g_store.values[key] = v.get<std::string>();
        }
    }
    return g_store;
}

void Persist(Store& store) {
    if (store.path.empty()) return;
    if (store.held) {
        Log::Error("Preference store not saved: " + store.path + " could not be read in this run");
        return;
    }
    // The ordered type keeps insertion order, so "t" comes before "v" and the keys follow the
    // map's sorted order. SetInt("level", 3) on an empty store writes {"level":{"t":"i","v":3}}.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto& [key, value] : store.values) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"t", "f"}, {"v", *f}};
        else
            doc[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
    AtomicFile::Write(store.path, doc.dump(), AtomicFile::Access::OwnerOnly);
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
    // Types are not converted: a key set as the float 3.0 gives the default here, not 3.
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
    // Replaces the value and its type, so a key that held a string becomes an int.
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
    // Deleting an absent key writes nothing.
    if (s.values.erase(key) != 0) Persist(s);
}

void PreferenceStore::DeleteAll() {
    auto& s = Loaded();
    s.values.clear();
    Persist(s);
}

// The setters have already written their changes, so this mostly repeats the last write. With no
// file yet it creates one holding an empty object.
void PreferenceStore::Save() { Persist(Loaded()); }

}  // namespace engine
