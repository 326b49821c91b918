#pragma once
#include <string>

namespace engine {

// The key-value preference store (int, float, string). It lives in "prefs.json" under the
// persistent data folder, read when first used and written whole (temp file, then rename) after
// every change, so a crash never leaves a half-written store. The file is readable by the user
// alone. A store that is there but cannot be read (not a regular file, too large, no access)
// gives the defaults and is not written over for as long as it stays loaded. One that is read but
// does not parse gives the defaults and is kept beside as "prefs.json.damaged" first.
class PreferenceStore {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Forgets what was read, so the next use reads the file again (new world, new data folder).
    static void Unload();
    static std::string FilePath();
};

}  // namespace engine
