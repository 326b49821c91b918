// The record reader against the field-by-field reader it replaced, kept here frozen: every input
// must give the same result, record, notes and log lines from both.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"
#include "support/LogCapture.h"

namespace frozen {
using engine::JsonNotedRecord;
using engine::JsonNotes;
using engine::JsonRecordType;
using engine::Log;
namespace json_detail {
using engine::json_detail::ForEachField;
using engine::json_detail::IsOptional;
using engine::json_detail::IsVector;
}  // namespace json_detail
}  // namespace frozen

// ---- the previous reader, unchanged but for its namespace ----
namespace frozen {

// One value of a document being read by JsonReader. It is a view that lives only inside the
// reader's callbacks; it keeps simdjson out of every header that maps a record.
class JsonValue {
public:
    // Mismatch is settled close to where it arises: ReadRecord turns it into a log line, a count
    // and Ok. Fatal is passed up unchanged through each callback until ParseDocument refuses the
    // whole text.
    enum class Status {
        Ok,
        Mismatch,  // another type, or a number outside the target's range: the caller keeps its default
        Fatal,     // the text is not JSON: reading stops
    };

    explicit JsonValue(void* impl) : impl_(impl) {}

    // Why reading stopped; the reader logs it once. Kept per thread.
    static void NoteFatal(std::string reason);
    static std::string TakeFatalReason();

    // Ok with true when the value is null; nothing is consumed otherwise.
    Status IsNull(bool& isNull);

    Status Read(bool& out);
    Status Read(int64_t& out);
    Status Read(uint64_t& out);
    Status Read(double& out);
    Status Read(std::string& out);

    // Calls fn(key, value) for every member of an object, in text order; Mismatch when the value
    // is not an object. fn returns Fatal to stop.
    template <class F>
    Status ForEachMember(F&& fn) {
        // Passes the callable as a bare pointer with a function that casts it back, so that the
        // loops over simdjson's types need not be templates. Pass a temporary, as the callers do:
        // for a named callable F would be a reference type, and F* does not exist for that.
        return ForEachMemberImpl(&fn, [](void* ctx, std::string_view key, JsonValue& v) {
            return (*static_cast<F*>(ctx))(key, v);
        });
    }

    // Calls fn(index, value) for every element of an array; Mismatch when the value is not one.
    template <class F>
    Status ForEachElement(F&& fn) {
        return ForEachElementImpl(
            &fn, [](void* ctx, size_t index, JsonValue& v) { return (*static_cast<F*>(ctx))(index, v); });
    }

private:
    using MemberFn = Status (*)(void*, std::string_view, JsonValue&);
    using ElementFn = Status (*)(void*, size_t, JsonValue&);
    Status ForEachMemberImpl(void* ctx, MemberFn fn);
    Status ForEachElementImpl(void* ctx, ElementFn fn);

    // Points to an od::value on the stack of whoever made this object (a loop variable below, or
    // root in ParseDocument). It is not owned and must not be kept after the callback returns.
    void* impl_;
};

}  // namespace frozen

namespace frozen {
namespace {

namespace od = simdjson::ondemand;
using Status = JsonValue::Status;

// One per thread, so reads on several threads cannot mix their reasons. ParseDocument empties it
// before each read.
thread_local std::string t_fatalReason;

od::value& Impl(void* impl) { return *static_cast<od::value*>(impl); }

Status Fail(simdjson::error_code err) {
    JsonValue::NoteFatal(simdjson::error_message(err));
    return Status::Fatal;
}

// The value's kind, or Fatal when even that cannot be told.
Status TypeOf(od::value& v, od::json_type& type) {
    // The kind is told from how the value begins, not from all of it: tru counts as a boolean here
    // and fails later, when get_bool reads it.
    auto err = v.type().get(type);
    return err ? Fail(err) : Status::Ok;
}

// A number that does not fit the asked kind is a mismatch only when it is a well-formed number.
Status NumberResult(od::value& v, simdjson::error_code err) {
    if (!err) return Status::Ok;
    if (err != simdjson::INCORRECT_TYPE && err != simdjson::NUMBER_OUT_OF_RANGE) return Fail(err);
    double number = 0;
    // Reading the number again as a double tells the two cases apart. 1.5 asked for as an int64
    // parses as a double, so the text is sound and the caller keeps its default; a text that is
    // not even a double stops the read.
    if (auto probe = v.get_double().get(number); probe) return Fail(probe);
    return Status::Mismatch;
}

}  // namespace

void JsonValue::NoteFatal(std::string reason) {
    // The first reason wins. The innermost call notes its error before outer ones return, and that
    // is the one worth logging.
    if (t_fatalReason.empty()) t_fatalReason = std::move(reason);
}

std::string JsonValue::TakeFatalReason() {
    std::string reason = std::move(t_fatalReason);
    // A moved-from string may still hold text, and NoteFatal would take that for a reason already
    // noted.
    t_fatalReason.clear();
    return reason;
}

Status JsonValue::IsNull(bool& isNull) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    isNull = false;
    if (type != od::json_type::null) return Status::Ok;
    bool null = false;
    if (auto err = Impl(impl_).is_null().get(null)) return Fail(err);
    // The kind is already null at this point, so a false answer means a word that only begins like
    // null, such as nul. That is broken text and not a value of another kind.
    if (!null) return Fail(simdjson::N_ATOM_ERROR);
    isNull = true;
    return Status::Ok;
}

// The overloads share this order. Asking for the kind first makes a value of another kind a
// Mismatch; once the kind is right, an error from reading a bool or a string can only mean broken
// text and is Fatal. The number overloads leave that choice to NumberResult.
Status JsonValue::Read(bool& out) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::boolean) return Status::Mismatch;
    auto err = Impl(impl_).get_bool().get(out);
    return err ? Fail(err) : Status::Ok;
}

Status JsonValue::Read(int64_t& out) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::number) return Status::Mismatch;
    return NumberResult(Impl(impl_), Impl(impl_).get_int64().get(out));
}

Status JsonValue::Read(uint64_t& out) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::number) return Status::Mismatch;
    return NumberResult(Impl(impl_), Impl(impl_).get_uint64().get(out));
}

Status JsonValue::Read(double& out) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::number) return Status::Mismatch;
    return NumberResult(Impl(impl_), Impl(impl_).get_double().get(out));
}

Status JsonValue::Read(std::string& out) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::string) return Status::Mismatch;
    std::string_view text;
    if (auto err = Impl(impl_).get_string().get(text)) return Fail(err);
    // The view points into the parser's own buffer, which the next document overwrites, so the
    // characters have to be copied.
    out.assign(text);
    return Status::Ok;
}

Status JsonValue::ForEachMemberImpl(void* ctx, MemberFn fn) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::object) return Status::Mismatch;
    od::object object;
    if (auto err = Impl(impl_).get_object().get(object)) return Fail(err);
    for (auto result : object) {
        od::field field;
        if (auto err = std::move(result).get(field)) return Fail(err);
        // Most keys have no escapes: take them as they stand and unescape only the others.
        std::string_view key;
        const char* raw = field.key().raw();
        const char* end = raw;
        while (*end != '"' && *end != '\\' && *end != '\0') ++end;
        if (*end == '"') {
            key = std::string_view(raw, static_cast<size_t>(end - raw));
        } else if (auto err = field.unescaped_key().get(key)) {
            return Fail(err);
        }
        od::value value = field.value();
        JsonValue child(&value);
        // Just Fatal ends the loop. A callback may return without reading the value; simdjson then
        // skips it on the way to the next member without parsing it in full, so a bad scalar under
        // an unknown name can go unnoticed.
        if (fn(ctx, key, child) == Status::Fatal) return Status::Fatal;
    }
    return Status::Ok;
}

Status JsonValue::ForEachElementImpl(void* ctx, ElementFn fn) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::array) return Status::Mismatch;
    od::array array;
    if (auto err = Impl(impl_).get_array().get(array)) return Fail(err);
    size_t index = 0;
    for (auto result : array) {
        od::value value;
        if (auto err = std::move(result).get(value)) return Fail(err);
        JsonValue child(&value);
        // The index counts each element, including those the callback turns down, so log lines
        // name the position in the text.
        if (fn(ctx, index++, child) == Status::Fatal) return Status::Fatal;
    }
    return Status::Ok;
}

}  // namespace frozen

namespace frozen {

class JsonReader {
public:
    // Bodies larger than this are refused before parsing.
    static constexpr size_t kMaxTextBytes = 16u * 1024u * 1024u;

    template <JsonRecordType R>
    static bool Read(std::string_view text, R& out);

    // The record as read from its default-constructed state; none when Read fails.
    template <JsonRecordType R>
    static std::optional<R> Parse(std::string_view text);

    // A top-level array of records; false when any element is not an object.
    template <JsonRecordType R>
    static bool ReadArray(std::string_view text, std::vector<R>& out);

    // Where a value sits in the document, for log lines ("Props[3].ItemID").
    struct Path {
        // Paths form a chain of stack objects, each pointing to the one outside it. Building a
        // link costs next to nothing, and text is made from it only when a mismatch is logged. A
        // parent must therefore outlive the links that point to it.
        const Path* parent = nullptr;
        std::string_view name;
        size_t index = 0;
        bool isIndex = false;
        std::string ToString() const;
    };

    template <class T>
    static JsonValue::Status ReadValue(JsonValue& v, T& out, const Path& path);

private:
    using RootFn = JsonValue::Status (*)(void*, JsonValue&);
    static bool ParseDocument(std::string_view text, bool wantArray, void* ctx, RootFn fn);
    static void LogMismatch(const Path& path, std::string_view expected);

    template <class T>
    static std::string_view TypeName();

    template <JsonRecordType R>
    static JsonValue::Status ReadRecord(JsonValue& v, R& out, const Path& path);
};

template <class T>
std::string_view JsonReader::TypeName() {
    using json_detail::IsOptional;
    using json_detail::IsVector;
    // The order of the tests matters. bool is itself an integral type, so it has to come before
    // the integral branches, and the sized integers come before the two general ones, which take
    // what is left, such as int64_t. An optional goes by the name of the type inside it.
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_enum_v<T>)
        return "enumeration number";
    else if constexpr (std::is_same_v<T, int8_t>)
        return "int8";
    else if constexpr (std::is_same_v<T, uint8_t>)
        return "uint8";
    else if constexpr (std::is_same_v<T, int16_t>)
        return "int16";
    else if constexpr (std::is_same_v<T, uint16_t>)
        return "uint16";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int32";
    else if constexpr (std::is_same_v<T, uint32_t>)
        return "uint32";
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return "int64";
    else if constexpr (std::is_integral_v<T>)
        return "uint64";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "text";
    else if constexpr (IsVector<T>::value)
        return "list";
    else if constexpr (IsOptional<T>::value)
        return TypeName<typename T::value_type>();
    else
        return "object";
}

template <class T>
JsonValue::Status JsonReader::ReadValue(JsonValue& v, T& out, const Path& path) {
    using Status = JsonValue::Status;
    using json_detail::IsOptional;
    using json_detail::IsVector;
    // Each branch except the last reads into a local and assigns on Ok alone, so a mismatch leaves
    // the member with the value it had. The last one hands a record to ReadRecord, which fills it
    // member by member under the same rule.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        T value{};
        Status s = v.Read(value);
        if (s == Status::Ok) out = std::move(value);
        return s;
    } else if constexpr (std::is_enum_v<T>) {
        // Reading through the underlying type brings its range check along. Shade rests on
        // int16_t, so 40000 is a mismatch, while -1 is in range and is taken although no
        // enumerator has that value.
        std::underlying_type_t<T> raw{};
        Status s = ReadValue(v, raw, path);
        if (s == Status::Ok) out = static_cast<T>(raw);
        return s;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            int64_t raw = 0;
            Status s = v.Read(raw);
            if (s != Status::Ok) return s;
            // Compared while still 64 bits wide: 128 for an int8_t is above 127 and gives
            // Mismatch. Casting first would have turned it into -128 unnoticed.
            if (raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max())
                return Status::Mismatch;
            out = static_cast<T>(raw);
        } else {
            uint64_t raw = 0;
            Status s = v.Read(raw);
            if (s != Status::Ok) return s;
            // raw is unsigned and cannot lie below the range, so the upper end is enough: 256 for
            // a uint8_t is refused.
            if (raw > std::numeric_limits<T>::max()) return Status::Mismatch;
            out = static_cast<T>(raw);
        }
        return Status::Ok;
    } else if constexpr (std::is_floating_point_v<T>) {
        double raw = 0;
        Status s = v.Read(raw);
        if (s != Status::Ok) return s;
        // A double too large for T has no value to become, and converting it would be undefined.
        // 1e39 is a good double but lies above a float's largest value of about 3.4e38, so it is a
        // mismatch for f. For T = double the test cannot be true.
        if (std::isfinite(raw) && std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max()))
            return Status::Mismatch;
        out = static_cast<T>(raw);
        return Status::Ok;
    } else if constexpr (IsOptional<T>::value) {
        // ReadRecord passes over null members before calling this, so a null leaves the optional
        // as it was and does not empty it.
        typename T::value_type value{};
        Status s = ReadValue(v, value, path);
        if (s == Status::Ok) out = std::move(value);
        return s;
    } else if constexpr (IsVector<T>::value) {
        T list;
        // One bad element refuses the whole list, and the member keeps its old one: [1,"2",3]
        // changes nothing. The loop still goes on to the end, so that broken text behind the bad
        // element is found and makes the read fail.
        bool mismatch = false;
        Status s = v.ForEachElement([&](size_t index, JsonValue& element) {
            Path here{&path, {}, index, true};
            typename T::value_type item{};
            Status es = ReadValue(element, item, here);
            if (es == Status::Fatal) return es;
            if (es == Status::Mismatch)
                mismatch = true;
            else if (!mismatch)
                list.push_back(std::move(item));
            // Hides the mismatch from the loop on purpose; it is reported once, for the whole
            // list, after the last element.
            return Status::Ok;
        });
        if (s != Status::Ok) return s;
        if (mismatch) return Status::Mismatch;
        out = std::move(list);
        return Status::Ok;
    } else {
        static_assert(JsonRecordType<T>, "JSON member type is not supported");
        return ReadRecord(v, out, path);
    }
}

namespace json_detail {

// The field names of R's table, and for each field the first field of the same name (the one a
// key goes to).
template <class R>
struct FieldNames {
    // The size and both arrays are fixed at compile time, one set per record type, so a lookup
    // needs no setup and no lock.
    static constexpr size_t kCount = std::tuple_size_v<decltype(R::JsonFields())>;
    static constexpr std::array<std::string_view, kCount> kNames = [] {
        std::array<std::string_view, kCount> names{};
        size_t i = 0;
        // The callback returns true to go on to the next field and false to stop; all names are
        // wanted here.
        ForEachField<R>([&](const auto& field) {
            names[i++] = field.name;
            return true;
        });
        return names;
    }();
    // For a name given once this is the field's own index. Probe has i32 at index 6 and again at
    // 21, so kFirst[21] is 6.
    static constexpr std::array<size_t, kCount> kFirst = [] {
        std::array<size_t, kCount> first{};
        for (size_t i = 0; i < kCount; ++i) {
            first[i] = i;
            for (size_t j = 0; j < i; ++j)
                if (kNames[j] == kNames[i]) {
                    first[i] = j;
                    break;
                }
        }
        return first;
    }();

    // The field a key goes to, or kCount. Keys mostly come in table order, so the field after
    // the previous match is tried first.
    static size_t Find(std::string_view key, size_t hint) {
        // kFirst keeps the short way in line with the scan below. In Probe, words is field 20, so
        // the hint after it is 21, the second i32. Returning the hint itself would send the key to
        // again, while the scan would send it to i32; kFirst[21] gives 6 in both cases.
        if (hint < kCount && kNames[hint] == key) return kFirst[hint];
        for (size_t i = 0; i < kCount; ++i)
            if (kNames[i] == key) return i;
        return kCount;
    }
};

}  // namespace json_detail

template <JsonRecordType R>
JsonValue::Status JsonReader::ReadRecord(JsonValue& v, R& out, const Path& path) {
    using Status = JsonValue::Status;
    using Names = json_detail::FieldNames<R>;
    // Gathered in a local and stored in the record at the end; a record type without jsonNotes
    // simply drops it.
    [[maybe_unused]] JsonNotes notes;
    if constexpr (JsonNotedRecord<R>) {
        constexpr size_t fieldCount = Names::kCount;
        static_assert(fieldCount <= JsonNotes::kMaxFields, "too many fields for the read notes");
        // One set bit for each field not read yet: three fields give (1 << 3) - 1 = 7. A full
        // table gets all ones directly, because shifting a 64-bit value by 64 is undefined.
        notes.unread = fieldCount == JsonNotes::kMaxFields ? ~uint64_t{0} : (uint64_t{1} << fieldCount) - 1;
    }
    size_t hint = 0;
    Status status = v.ForEachMember([&](std::string_view key, JsonValue& member) {
        const size_t wanted = Names::Find(key, hint);
        // An unknown key is no error. Its value is left unread, and the loop over the members
        // skips it.
        if (wanted == Names::kCount) return Status::Ok;
        // May equal kCount after the last field; Find checks for that.
        hint = wanted + 1;
        Status result = Status::Ok;
        size_t index = 0;
        // wanted is known only at run time, but each field has a type of its own. The walk counts
        // up to the wanted field and there works with its real type; false then ends the walk.
        json_detail::ForEachField<R>([&](const auto& field) {
            if (index != wanted) {
                ++index;
                return true;
            }
            bool isNull = false;
            result = member.IsNull(isNull);
            // A null ends here with Ok: the member keeps its value, its unread bit stays as it
            // was, and nothing is counted or logged.
            if (result != Status::Ok || isNull) return false;
            Path here{&path, field.name, 0, false};
            auto& target = out.*(field.member);
            result = ReadValue(member, target, here);
            if (result == Status::Ok) {
                notes.unread &= ~(uint64_t{1} << index);
            } else if (result == Status::Mismatch) {
                // A later duplicate that mismatches undoes nothing: {"u8":1,"u8":2,"u8":"3"} ends
                // with 2, marked as read, and one mismatch.
                LogMismatch(here, TypeName<std::remove_cvref_t<decltype(target)>>());
                ++notes.mismatched;
                // Back to Ok, so that a list holding this record still accepts it.
                result = Status::Ok;
            }
            return false;
        });
        return result;
    });
    // Replaces the old notes as a whole, also when the value was no object or reading stopped
    // midway, so counts do not add up over several reads.
    if constexpr (JsonNotedRecord<R>) out.jsonNotes = notes;
    return status;
}

template <JsonRecordType R>
bool JsonReader::Read(std::string_view text, R& out) {
    // The read works on a copy of out. Members the text does not name keep what out held, and a
    // failed read leaves out untouched, even if half the members had been read by then.
    struct Ctx {
        R record;
    } ctx{out};
    bool ok = ParseDocument(text, false, &ctx, [](void* c, JsonValue& root) {
        Path path;
        return ReadRecord(root, static_cast<Ctx*>(c)->record, path);
    });
    if (ok) out = std::move(ctx.record);
    return ok;
}

template <JsonRecordType R>
std::optional<R> JsonReader::Parse(std::string_view text) {
    R record{};
    if (!Read(text, record)) return std::nullopt;
    return record;
}

template <JsonRecordType R>
bool JsonReader::ReadArray(std::string_view text, std::vector<R>& out) {
    // Unlike Read, this starts from nothing: each element begins as a default record, and out is
    // replaced only when the whole array was read.
    struct Ctx {
        std::vector<R> list;
    } ctx;
    bool ok = ParseDocument(text, true, &ctx, [](void* c, JsonValue& root) {
        auto& list = static_cast<Ctx*>(c)->list;
        Path path;
        return root.ForEachElement([&](size_t index, JsonValue& element) {
            Path here{&path, {}, index, true};
            R record{};
            JsonValue::Status s = ReadRecord(element, record, here);
            // ReadRecord deals with mismatches inside a record itself, so this one means that the
            // element is no object. It is made Fatal with a reason of its own: [{},{},4] is
            // refused as a whole with "malformed: element 2 is not an object".
            if (s == JsonValue::Status::Mismatch) {
                JsonValue::NoteFatal("element " + std::to_string(index) + " is not an object");
                return JsonValue::Status::Fatal;
            }
            if (s == JsonValue::Status::Ok) list.push_back(std::move(record));
            return s;
        });
    });
    if (ok) out = std::move(ctx.list);
    return ok;
}

}  // namespace frozen

namespace frozen {
namespace {

namespace od = simdjson::ondemand;

// Parsers keep their buffers between documents; one per thread, plus a fresh one for the rare
// document read while another is being read on the same thread.
struct ParserSlot {
    od::parser parser;
    std::string padded;
    // Set while a document of this slot is being read. A nested read must not touch the buffers
    // then, since the outer one still has views into them.
    bool busy = false;
};

thread_local ParserSlot t_slot;

}  // namespace

std::string JsonReader::Path::ToString() const {
    std::string text;
    // The outer links come first, so the text grows from the root: leaves, then leaves[1], then
    // leaves[1].id. The root link has neither name nor index and adds nothing, which is why a dot
    // is put in only after existing text.
    if (parent) text = parent->ToString();
    if (isIndex) {
        text += "[" + std::to_string(index) + "]";
    } else if (!name.empty()) {
        if (!text.empty()) text += ".";
        text += name;
    }
    return text;
}

void JsonReader::LogMismatch(const Path& path, std::string_view expected) {
    Log::Warning("JSON field " + path.ToString() + " is not a " + std::string(expected) + "; default kept");
}

// Shared by Read and ReadArray: checks the size, copies the text into a padded buffer, checks the
// kind of the top level, lets fn read it and finally makes sure nothing follows. Each failure logs
// one error and returns false. Whatever fn has put into ctx by then may be incomplete, so the
// callers use it only on true.
bool JsonReader::ParseDocument(std::string_view text, bool wantArray, void* ctx, RootFn fn) {
    if (text.size() > kMaxTextBytes) {
        Log::Error("JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                   std::to_string(kMaxTextBytes));
        return false;
    }
    std::unique_ptr<ParserSlot> spare;
    ParserSlot* slot = &t_slot;
    // Happens when a read starts inside another one on the same thread. Sharing the slot would
    // overwrite the text that the outer read is still going through.
    if (slot->busy) {
        spare = std::make_unique<ParserSlot>();
        slot = spare.get();
    }
    slot->busy = true;
    // Frees the slot on each way out, including an exception from fn. It is declared after spare
    // and so destroyed before it, while the slot it points to still exists.
    struct Release {
        ParserSlot* s;
        ~Release() { s->busy = false; }
    } release{slot};

    slot->padded.assign(text);
    // simdjson reads in blocks and may look past the end of the text, so it needs this many
    // readable bytes behind it. text.size() is still given as the length below, so they do not
    // count as content.
    slot->padded.resize(text.size() + simdjson::SIMDJSON_PADDING, '\0');
    // Drops a reason left over from an earlier read, which NoteFatal would otherwise keep in place
    // of the new one.
    JsonValue::TakeFatalReason();

    // Puts the stored reason, if there is one, behind the general one, and empties the store.
    auto fail = [&](std::string reason) {
        std::string stored = JsonValue::TakeFatalReason();
        if (!stored.empty()) reason += ": " + stored;
        Log::Error("JSON text not read: " + reason);
        return false;
    };

    od::document doc;
    if (auto err = slot->parser.iterate(slot->padded.data(), text.size(), slot->padded.size()).get(doc))
        return fail(simdjson::error_message(err));
    od::json_type type;
    if (auto err = doc.type().get(type)) return fail(simdjson::error_message(err));
    // Checked before fn runs, so a scalar or the wrong kind of bracket gets a message of its own
    // and no callback sees it.
    if (type != (wantArray ? od::json_type::array : od::json_type::object))
        return fail(wantArray ? "the top level is not an array" : "the top level is not an object");
    od::value root;
    if (auto err = doc.get_value().get(root)) return fail(simdjson::error_message(err));
    JsonValue value(&root);
    if (fn(ctx, value) != JsonValue::Status::Ok) return fail("malformed");
    // At the true end of the text simdjson answers OUT_OF_BOUNDS. Anything else means leftovers,
    // such as the second object in {"i32":1}{"i32":2}, and the read is refused although fn had
    // succeeded.
    if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return fail("text after the top-level value");
    return true;
}

}  // namespace frozen

// ---- end of the previous reader ----

namespace {

enum class Shade : int16_t { A = 0, B = 3 };

// The defaults are -1 and "leaf", not 0 and empty, so a member that was wrongly cleared looks
// different from one that was kept.
struct Leaf {
    int32_t id = -1;
    std::string name = "leaf";
    engine::JsonNotes jsonNotes;
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("id", &Leaf::id), engine::Field("name", &Leaf::name));
    }
};

// A base without notes of its own. Probe puts this table in front of its own fields, and the
// pointer to Root's member works on a Probe as well.
struct Root {
    int32_t rootValue = 5;
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("rootValue", &Root::rootValue));
    }
};

// Every kind of member, a base table, a name given twice, a name with a backslash and names on
// either side of the 15 bytes that are matched in word compares.
struct Probe : Root {
    bool flag = true;
    int8_t i8 = -1;
    uint8_t u8 = 9;
    int16_t i16 = -2;
    uint16_t u16 = 7;
    int32_t i32 = 3;
    uint32_t u32 = 4;
    int64_t i64 = -5;
    uint64_t u64 = 6;
    float f = 1.5f;
    double d = 0.25;
    std::string text = "default";
    Shade shade = Shade::B;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<int32_t> numbers{1, 2};
    std::vector<bool> bits;
    std::vector<std::vector<int8_t>> grid;
    std::optional<uint16_t> maybe;
    std::vector<std::string> words;
    // Second in the table under the name i32. Keys go to the first field of a name, so this one
    // has to stay 0 whatever the text says.
    int32_t again = 0;
    int32_t slashed = 0;
    int32_t name15 = 0;
    int32_t name16 = 0;
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = Probe;
        using engine::Field;
        // The order here sets the bit numbers in the notes: rootValue is bit 0, flag is bit 1, and
        // so on in table order.
        return std::tuple_cat(
            Root::JsonFields(),
            engine::JsonFields(
                Field("flag", &R::flag), Field("i8", &R::i8), Field("u8", &R::u8), Field("i16", &R::i16),
                Field("u16", &R::u16), Field("i32", &R::i32), Field("u32", &R::u32), Field("i64", &R::i64),
                Field("u64", &R::u64), Field("f", &R::f), Field("d", &R::d), Field("text", &R::text),
                Field("shade", &R::shade), Field("leaf", &R::leaf), Field("leaves", &R::leaves),
                Field("numbers", &R::numbers), Field("bits", &R::bits), Field("grid", &R::grid),
                Field("maybe", &R::maybe), Field("words", &R::words), Field("i32", &R::again),
                Field("sl\\ash", &R::slashed), Field("fifteenByteName", &R::name15),
                Field("sixteenByteNames", &R::name16)));
    }
};

// Compares the stored bits and not the value, because 0.0 and -0.0 are equal as numbers. A float
// passed in widens to double without loss.
std::string Bits(double value) {
    uint64_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return std::to_string(raw);
}

std::string NotesOf(const engine::JsonNotes& n) {
    return "(" + std::to_string(n.unread) + "," + std::to_string(n.mismatched) + ")";
}

// Everything a read leaves behind: the answer, the record as written back, the exact bits of the
// floating members (the writer rounds them), every record's notes and the log.
template <class Read>
std::string OutcomeOf(Read read) {
    // Made before the read, so that the log lines of this read, and of no earlier one, land in the
    // outcome.
    qvtest::LogCapture log;
    std::vector<Probe> probes(1);
    // Differs from the default "default". A refused read must leave this text alone, and a reader
    // that started from a new record would show itself by losing it.
    probes[0].text = "kept";
    const bool ok = read(probes);
    std::string out = ok ? "ok" : "refused";
    for (const Probe& p : probes) {
        out += "\n" + engine::JsonWriter::Write(p) + " f=" + Bits(p.f) + " d=" + Bits(p.d) +
               " bits=" + std::to_string(p.bits.size()) + " notes=" + NotesOf(p.jsonNotes) +
               NotesOf(p.leaf.jsonNotes);
        for (const Leaf& l : p.leaves) out += NotesOf(l.jsonNotes);
    }
    // Level, wording and order of the lines are all part of the comparison, so a changed message
    // counts as a difference too.
    for (const auto& line : log.lines())
        out += "\n" + std::to_string(static_cast<int>(line.level)) + " " + line.text;
    return out;
}

std::string NewRead(const std::string& text) {
    return OutcomeOf([&](std::vector<Probe>& p) { return engine::JsonReader::Read(text, p[0]); });
}
std::string OldRead(const std::string& text) {
    return OutcomeOf([&](std::vector<Probe>& p) { return frozen::JsonReader::Read(text, p[0]); });
}
// A text read through a view, which is always copied into the parser's padded buffer.
std::string NewReadView(const std::string& text) {
    return OutcomeOf(
        [&](std::vector<Probe>& p) { return engine::JsonReader::Read(std::string_view(text), p[0]); });
}
// The text in a string with room past its end, which is read in place; the room holds bytes that
// would extend or close what the text leaves open, and the read must not see them.
std::string WithRoom(const std::string& text, char filler) {
    std::string room = text + std::string(engine::JsonReader::kPaddingBytes + 16, filler);
    // Making the string shorter keeps its capacity, and that spare room is what the test needs.
    // The string's own terminating zero takes the first byte of it, so the filler begins one byte
    // later.
    room.resize(text.size());
    return room;
}
constexpr char kRoomFillers[] = {'1', '"', '}', ']', 'e', '\\', ' '};
std::string NewReadArray(const std::string& text) {
    return OutcomeOf([&](std::vector<Probe>& p) { return engine::JsonReader::ReadArray(text, p); });
}
std::string OldReadArray(const std::string& text) {
    return OutcomeOf([&](std::vector<Probe>& p) { return frozen::JsonReader::ReadArray(text, p); });
}

// Nested(3, "tru") gives [[[tru]]].
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// Broken values under names the record does not know, values of every kind and range under names
// it does, keys escaped, repeated, out of order, near-misses of field names.
std::vector<std::string> Cases() {
    // Neighbouring raw strings join into one text, so an entry ends at its comma and not at the
    // end of a line. The third entry names the fields in reverse, so the guess at the next field
    // fails and the full scan gets its turn.
    std::vector<std::string> cases = {
        R"({})",
        R"({"rootValue":1,"flag":false,"i8":-128,"u8":255,"i16":-32768,"u16":65535,"i32":-2147483648,)"
        R"("u32":4294967295,"i64":-9223372036854775808,"u64":18446744073709551615,"f":0.5,"d":-1e-300,)"
        R"("text":"h\u00e9\"llo\n","shade":3,"leaf":{"id":4,"name":"x"},"leaves":[{"id":1},{"name":"b"}],)"
        R"("numbers":[],"bits":[true,false],"grid":[[1,-1],[],[127]],"maybe":8,"words":["a",""],"sl\\ash":2})",
        R"({"sl\\ash":2,"words":["a"],"maybe":9,"grid":[],"bits":[],"numbers":[3],"leaves":[],"leaf":{},)"
        R"("shade":0,"text":"t","d":2,"f":3,"u64":1,"i64":1,"u32":1,"i32":1,"u16":1,"i16":1,"u8":1,"i8":1,)"
        R"("flag":true,"rootValue":9})",
        R"({"x":tru,"i32":1})",
        R"({"x":01,"i32":1})",
        R"({"x":[1,,],"i32":1})",
        R"({"x":"\q","i32":1})",
        R"({"x":1e400,"i32":1})",
        R"({"x":-,"i32":1})",
        R"({"x":nul,"i32":1})",
        R"({"x":{"a":tru},"i32":1})",
        R"({"i32":tru})",
        R"({"i32":01})",
        R"({"i32":1e400})",
        R"({"d":1e400})",
        R"({"f":1e39,"d":-0,"i32":-0})",
        R"({"f":-0.0,"d":-0.0})",
        R"({"d":1.7976931348623157e308,"f":3.4028235e38})",
        R"({"i64":9223372036854775808,"u64":18446744073709551616,"i32":1})",
        R"({"i8":128,"u8":-1,"i16":32768,"u16":65536,"u32":-1,"i32":2147483648,"i64":1.0})",
        R"({"u64":123456789012345678901234567890,"i32":7})",
        R"({"i32":1.5,"u8":2e2,"i16":"3"})",
        R"({"flag":1,"flag":"true","flag":false})",
        R"({"text":5,"text":null,"text":"x"})",
        R"({"text":"\ud800"})",
        R"({"text":"\x"})",
        R"({"shade":"B","shade":40000,"shade":-1})",
        R"({"leaf":[1],"leaf":{"id":"two","name":3},"leaves":[{"id":1},2,{"id":3}]})",
        R"({"leaves":[{"id":"a"},{"id":1}],"numbers":[1,"2",3],"bits":[true,1],"grid":[[1],[2,300]]})",
        R"({"numbers":{"a":1},"words":[1],"maybe":-1,"maybe":70000})",
        R"({"maybe":null,"leaf":null,"leaves":null,"i32":null,"bits":null})",
        R"({"i32":nul})",
        R"({"i32":1,"i3\u0032":2,"i32":3})",
        R"({"i32":1,"i3\u0032":2})",
        R"({"\u0069\u0033\u0032":4,"sl\u005cash":5})",
        R"({"sl\\ash":6,"sl\ash":7})",
        R"({"i3":1,"i322":2,"":3,"I32":4,"i32 ":5,"rootValu":6,"rootValuee":7})",
        R"({"i32":1,"i32":2,"again":3})",
        R"({"fifteenByteName":1,"sixteenByteNames":2,"fifteenByteNames":3,"sixteenByteName":4})",
        R"({"fifteenByteNam":5,"sixteenByteNamesX":6,"fifteenByteName\u0000":7,"sixteenByteNames":"8"})",
        R"({"sixteenByteNames":9,"fifteenByteName":10,"fifteenbyteName":11,"sixteenByteNamez":12})",
        R"({"words":["a"],"i32":5,"sl\\ash":1,"i32":6})",
        R"({"u8":1,"u8":2,"u8":"3"})",
        R"({"leaves":[{"id":1,"id":2,"name":"n","name":null}]})",
        R"({"leaves":[{"id":1},{"id":2}],"leaves":[{"id":3}]})",
        R"({"numbers":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17],"words":["a","b","c","d","e","f","g","h","i"]})",
        R"({"i32":1,})",
        R"({"i32":1}x)",
        R"({"i32":1}{"i32":2})",
        R"([{"i32":1},{"i32":2,"leaf":{"id":3}},4])",
        R"([{"i32":1},{"text":"\q"}])",
        R"([{"x":tru},{"i32":01}])",
        R"([])",
        R"("text")",
        R"(null)",
        "{\"text\":\"\xff\xfe\"}",
        "{\"te\xffxt\":1,\"i32\":2}",
        "{\"i32\":1,\"\":\"\",\"\\\\\":0}",
    };
    // simdjson allows 1024 levels by default. 1100 brackets go past that, while 1023 inside the
    // outer object come to exactly 1024. The grid entry puts the same depth under a known name,
    // where the values are really read and not skipped.
    cases.push_back(R"({"x":)" + Nested(1100, "1") + R"(,"i32":1})");
    cases.push_back(R"({"x":)" + Nested(1023, "1") + R"(,"i32":1})");
    cases.push_back(R"({"grid":)" + Nested(1100, "1") + R"(,"i32":1})");
    cases.push_back(R"({"x":)" + Nested(3, "tru") + R"(,"i32":1})");
    return cases;
}

TEST(JsonReaderDifferential, EveryCaseReadsAsBefore) {
    for (const std::string& text : Cases()) {
        // One reference for all three ways of handing over the text; how the string is stored must
        // make no difference to the outcome.
        const std::string before = OldRead(text);
        EXPECT_EQ(NewRead(text), before) << text.substr(0, 200);
        EXPECT_EQ(NewReadView(text), before) << text.substr(0, 200);
        for (char filler : kRoomFillers) {
            const std::string room = WithRoom(text, filler);
            // Without this much room the reader would have to copy the text, and the comparisons
            // below would pass without ever testing the read in place.
            ASSERT_GE(room.capacity(), room.size() + engine::JsonReader::kPaddingBytes);
            EXPECT_EQ(NewRead(room), before) << filler << " after " << text.substr(0, 200);
            EXPECT_EQ(NewReadArray(room), OldReadArray(text)) << filler << " after " << text.substr(0, 200);
        }
        EXPECT_EQ(NewReadArray(text), OldReadArray(text)) << text.substr(0, 200);
        // Wraps the text as two elements of a list, so the object cases also go through ReadArray.
        // The second copy shows whether anything of the first one carries over.
        const std::string list = "[" + text + "," + text + "]";
        EXPECT_EQ(NewReadArray(list), OldReadArray(list)) << list.substr(0, 200);
    }
}

// Every cut of every case: unfinished keys, values and escapes at each byte, also read in place
// with bytes past the cut that would finish them.
TEST(JsonReaderDifferential, EveryTruncationReadsAsBefore) {
    for (const std::string& text : Cases()) {
        // Leaves out the deeply nested texts. The work grows with the square of the length, since
        // each of the n cuts is read again from its start, once by the old reader and eight times
        // by the new one.
        if (text.size() > 600) continue;
        // Starts with the empty text and stops one byte short of the whole, which the test above
        // has read already.
        for (size_t n = 0; n < text.size(); ++n) {
            const std::string cut = text.substr(0, n);
            const std::string before = OldRead(cut);
            // Asserts instead of expecting, so the first difference ends the test and is not
            // buried under thousands of others.
            ASSERT_EQ(NewRead(cut), before) << cut;
            for (char filler : kRoomFillers)
                ASSERT_EQ(NewRead(WithRoom(cut, filler)), before) << filler << " after " << cut;
        }
    }
}

// Each key and value byte replaced in turn by bytes that break or bend it.
TEST(JsonReaderDifferential, EverySingleByteChangeReadsAsBefore) {
    const char swaps[] = {'"', '\\', '0', '-', 'e', ',', ':', '}', ']', 'n', ' '};
    for (const std::string& text : Cases()) {
        if (text.size() > 600) continue;
        for (size_t i = 0; i < text.size(); ++i)
            for (char c : swaps) {
                // Putting in the byte that is already there would only repeat the unchanged text.
                // {"i32":1} has 9 bytes and so 99 swaps; the two quotes, the colon and the closing
                // brace fall away, which leaves 95 texts to read.
                if (text[i] == c) continue;
                std::string changed = text;
                changed[i] = c;
                ASSERT_EQ(NewRead(changed), OldRead(changed)) << changed;
            }
    }
}

}  // namespace
