/*
 * Turns a folder name into a preference directory, moves a file's first line between disk and
 * memory, and converts single fields to and from JSON. A static set of held paths links reading to
 * writing: a failed read or a failed backup adds a path, and WriteLine refuses it until a later
 * read succeeds or finds the file gone. Paths are compared as plain strings, so callers must spell
 * a path the same way throughout. On the JSON side, Take sees what Parse stored and Dump prints
 * what Put stored; the two never mix.
 */
#include "data/prefs/QZVJsonFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

namespace QZV_Script {
namespace {

// Files that exist but could not be read in this run; saving over them would lose the player's
// settings, so they are left alone until the next run.
std::set<std::string> g_held;
engine::StaticReset g_reset([] { g_held.clear(); });

// Returns void so that a Take overload can leave with it in one statement, before its value is
// assigned.
void WrongType(std::string_view file, const char* name) {
    engine::Log::Warning("QZVJsonManager.Load: " + std::string(file) + " field " + name +
                         " has the wrong type; the default is kept");
}

}  // namespace

std::string QZVJsonFile::BaseFolder() {
    const std::string& platform = engine::Application::platform();
    if (platform == "Android" || platform == "IPhonePlayer") return engine::Application::persistentDataPath();
    return engine::Application::dataPath();
}

std::string QZVJsonFile::FolderPath(const std::string& folderName) {
    std::string path = BaseFolder() + "/" + folderName + "/";
    std::error_code ec;
    // With ec passed, file system errors are reported instead of thrown. The path is returned even
    // when creation fails, so the failure shows up again at the caller's read or write.
    if (!std::filesystem::is_directory(path, ec)) {
        std::filesystem::create_directories(path, ec);
        if (ec) engine::Log::Error("QZVJsonManager.SaveDataPath Failed!: " + path + ": " + ec.message());
    }
    // Once a run: what a crash left half-written in an earlier one goes.
    engine::AtomicFile::RemoveStaleTemps(path);
    return path;
}

bool QZVJsonFile::WriteLine(const std::string& path, const std::string& line) {
    if (g_held.count(path) != 0) {
        engine::Log::Error("QZVJsonManager.Save Failed!: " + path +
                           " could not be read in this run; it is left as it is, not saved over");
        return false;
    }
    // Preference files hold the player's own data: the user alone may read them.
    if (!engine::AtomicFile::Write(path, line + "\n", engine::AtomicFile::Access::OwnerOnly)) {
        engine::Log::Error("QZVJsonManager.Save Failed!: " + path);
        return false;
    }
    return true;
}

QZVJsonFile::ReadResult QZVJsonFile::ReadFirstLine(const std::string& path, std::string& line) {
    std::string head;
    // The extra byte tells a full line from one that is too long: 65536 bytes followed by a line
    // feed pass, while 65537 bytes without one exceed the limit and are refused.
    auto read = engine::FileRead::Head(path, head, kMaxLineBytes + 1);
    if (read.missing()) {
        // A file that is gone has nothing left to protect, so defaults may be written again.
        g_held.erase(path);
        return ReadResult::Missing;
    }
    size_t end = read ? head.find('\n') : std::string::npos;
    if (!read || (end == std::string::npos ? head.size() : end) > kMaxLineBytes) {
        engine::Log::Error("QZVJsonManager.Load: " + (read ? path + ": the first line is longer than " +
                                                                 std::to_string(kMaxLineBytes) + " bytes"
                                                           : read.reason));
        g_held.insert(path);
        return ReadResult::Unreadable;
    }
    g_held.erase(path);
    line.assign(head, 0, end == std::string::npos ? head.size() : end);
    return ReadResult::Read;
}

bool QZVJsonFile::IsHeld(const std::string& path) { return g_held.count(path) != 0; }

// Call this after ReadFirstLine, not before: a successful read clears the hold that a failed
// backup sets here.
void QZVJsonFile::KeepDamaged(const std::string& path) {
    if (engine::AtomicFile::KeepBeside(path, ".damaged")) {
        engine::Log::Warning("QZVJsonManager.Load: " + path + " is damaged; kept as " + path + ".damaged");
        return;
    }
    engine::Log::Error("QZVJsonManager.Load: " + path +
                       " is damaged and could not be kept beside; it is left as it is, not saved over");
    g_held.insert(path);
}

// Read from a sorted object, written to one in the order put.
struct QZVJsonFile::Object::Impl {
    nlohmann::json in;
    // Starts as an object, not null, so Dump without any Put gives {}.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
};

QZVJsonFile::Object::Object() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from Object has
// no Impl and must not be used until it is assigned again.
QZVJsonFile::Object::~Object() = default;
QZVJsonFile::Object::Object(Object&&) noexcept = default;
QZVJsonFile::Object& QZVJsonFile::Object::operator=(Object&&) noexcept = default;

std::optional<QZVJsonFile::Object> QZVJsonFile::Object::Parse(std::string_view line) {
    // The last argument turns exceptions off; bad text yields a discarded value, tested next.
    auto parsed = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    Object object;
    object.impl_->in = std::move(parsed);
    return object;
}

// Putting a name again replaces its value but keeps its first position in the output.
void QZVJsonFile::Object::Put(const char* name, const std::string& value) { impl_->out[name] = value; }

void QZVJsonFile::Object::Put(const char* name, float value) {
    // The shortest text that reads back as the same float32 ("0.3", not "0.30000001192092896"),
    // carried as the double of that text so the writer prints it the same way.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    if (result.ec == std::errc()) std::from_chars(text, result.ptr, shortest);
    // The library prints NaN and infinity as null, which Take later reports as a wrong type.
    impl_->out[name] = shortest;
}

void QZVJsonFile::Object::Put(const char* name, int32_t value) { impl_->out[name] = value; }
void QZVJsonFile::Object::Put(const char* name, bool value) { impl_->out[name] = value; }

void QZVJsonFile::Object::Take(const char* name, std::string& value, std::string_view file) const {
    const auto& in = impl_->in;
    // On an Object that was not parsed, find gives end, so the caller's value stays.
    auto it = in.find(name);
    if (it == in.end()) return;
    if (!it->is_string()) return WrongType(file, name);
    value = it->get_ref<const std::string&>();
}

void QZVJsonFile::Object::Take(const char* name, float& value, std::string_view file) const {
    const auto& in = impl_->in;
    auto it = in.find(name);
    if (it == in.end()) return;
    if (!it->is_number()) return WrongType(file, name);
    double d = it->get<double>();
    // Checked before the cast, since converting a double outside float's range is undefined; 1e39
    // stops here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return WrongType(file, name);
    value = static_cast<float>(d);
}

void QZVJsonFile::Object::Take(const char* name, int32_t& value, std::string_view file) const {
    const auto& in = impl_->in;
    auto it = in.find(name);
    if (it == in.end()) return;
    // The parser stores non-negative integers as unsigned, so they are compared unsigned:
    // 2147483648 is refused, and 18446744073709551615 cannot turn into -1 by way of int64_t.
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return WrongType(file, name);
        value = static_cast<int32_t>(u);
        return;
    }
    // Only negative integers get past this line; 3.0 is stored as floating point and refused,
    // although it is whole.
    if (!it->is_number_integer()) return WrongType(file, name);
    auto i = it->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return WrongType(file, name);
    value = static_cast<int32_t>(i);
}

void QZVJsonFile::Object::Take(const char* name, bool& value, std::string_view file) const {
    const auto& in = impl_->in;
    auto it = in.find(name);
    if (it == in.end()) return;
    // No conversion is tried: 1 or "true" counts as a wrong type.
    if (!it->is_boolean()) return WrongType(file, name);
    value = it->get<bool>();
}

std::string QZVJsonFile::Object::Dump() const {
    // Invalid UTF-8 in a text is replaced rather than thrown.
    return impl_->out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace QZV_Script
