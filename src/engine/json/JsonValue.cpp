/*
 * Reads simdjson On-Demand values into C++ members and reports each read as Ok, Mismatch or Fatal.
 * A simdjson error that means broken text goes through Fail, which notes a reason for the thread,
 * and the loops hand the resulting Fatal up at once. Records take the path through ReadFields: a
 * raw key is matched to a slot, the member is tried with ReadScalarDirect, and only if that
 * settles nothing is the value's kind asked, followed by ReadScalar or the slot's own callback. A
 * JsonValue merely points at a value held by the loop that made it, so it must be used before that
 * loop moves on.
 */
#include "engine/json/JsonValue.h"

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace engine {
namespace {

namespace od = simdjson::ondemand;
using Status = JsonValue::Status;

// Holds the first reason noted on this thread until TakeFatalReason empties it. A reason left here
// would hide the one from the next failing read.
thread_local std::string t_fatalReason;

od::value& Impl(void* impl) { return *static_cast<od::value*>(impl); }

// Notes the reason and gives Fatal, so a caller can record an error and leave in one expression.
Status Fail(simdjson::error_code err) {
    JsonValue::NoteFatal(simdjson::error_message(err));
    return Status::Fatal;
}

// The value's kind, or Fatal when even that cannot be told.
Status TypeOf(od::value& v, od::json_type& type) {
    auto err = v.type().get(type);
    return err ? Fail(err) : Status::Ok;
}

// A number that does not fit the asked kind is a mismatch only when it is a well-formed number.
Status NumberResult(od::value& v, simdjson::error_code err) {
    if (!err) return Status::Ok;
    // Only these two errors can come from a sound number of the wrong kind; any other means the
    // text itself is broken.
    if (err != simdjson::INCORRECT_TYPE && err != simdjson::NUMBER_OUT_OF_RANGE) return Fail(err);
    double number = 0;
    // The failed read left the value in place, so it can be parsed again as a double. For example,
    // 1.5 asked for as an integer gives INCORRECT_TYPE, parses here and ends as Mismatch, while
    // malformed digits fail here too and end as Fatal.
    if (auto probe = v.get_double().get(number); probe) return Fail(probe);
    return Status::Mismatch;
}

// Most keys have no escapes: take them as they stand and unescape only the others.
Status KeyOf(od::field& field, std::string_view& key) {
    // The raw pointer stands just after the opening quote. A quote inside a key must be escaped,
    // so the first bare quote met before a backslash is the end of the key.
    const char* raw = field.key().raw();
    const char* end = raw;
    while (*end != '"' && *end != '\\' && *end != '\0') ++end;
    if (*end == '"') {
        key = std::string_view(raw, static_cast<size_t>(end - raw));
        return Status::Ok;
    }
    auto err = field.unescaped_key().get(key);
    return err ? Fail(err) : Status::Ok;
}

// Whether the raw key is exactly this name. A plain name has no backslash or quote, so a match
// ends at the closing quote; names are short enough that the compare stays inside the padding.
[[gnu::noinline]] bool LongRawKeyIs(const char* raw, const JsonValue::FieldSlot& slot) {
    const size_t n = slot.name.size();
    // The size test comes first because it bounds both the memcmp and the read of raw[n]. A name
    // that is not plain is refused here and left to the unescaped compare in ReadFields.
    return slot.plainName && n < simdjson::SIMDJSON_PADDING && std::memcmp(raw, slot.name.data(), n) == 0 &&
           raw[n] == '"';
}

// Compares a raw key with a slot's name, closing quote included, so that a longer key with the
// same beginning does not match. For the name Id the mask covers three bytes; the key Idx has x
// where the quote is expected, so the XOR leaves a bit set and the result is false.
inline bool RawKeyIs(const char* raw, const JsonValue::FieldSlot& slot) {
    if (!slot.shortName) return LongRawKeyIs(raw, slot);
    // The document has kPaddingBytes past its end, so 16 bytes from a key's start are there.
    uint64_t words[2];
    // A key can start at any address, so the words are copied out rather than read through a cast
    // pointer. SetName fills its words by memcpy as well, so byte order does not matter.
    std::memcpy(words, raw, sizeof words);
    return (((words[0] & slot.nameMasks[0]) ^ slot.nameWords[0]) |
            ((words[1] & slot.nameMasks[1]) ^ slot.nameWords[1])) == 0;
}

// Copies sizeof(T) bytes to an untyped address, so the slot's scalar kind must agree with the size
// of the member there.
template <class T>
void Store(void* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// Parses at 64 bits and narrows only after the range check. For an int8_t member, 300 parses,
// exceeds 127 and gives Mismatch with the member untouched.
template <class T>
Status ReadSigned(od::value& v, void* at) {
    int64_t raw = 0;
    if (Status s = NumberResult(v, v.get_int64().get(raw)); s != Status::Ok) return s;
    if (raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max()) return Status::Mismatch;
    Store(at, static_cast<T>(raw));
    return Status::Ok;
}

// The parsed value cannot be negative, so only the upper bound needs a check.
template <class T>
Status ReadUnsigned(od::value& v, void* at) {
    uint64_t raw = 0;
    if (Status s = NumberResult(v, v.get_uint64().get(raw)); s != Status::Ok) return s;
    if (raw > std::numeric_limits<T>::max()) return Status::Mismatch;
    Store(at, static_cast<T>(raw));
    return Status::Ok;
}

template <class T>
Status ReadFloating(od::value& v, void* at) {
    double raw = 0;
    if (Status s = NumberResult(v, v.get_double().get(raw)); s != Status::Ok) return s;
    // Converting a double beyond the target's range is undefined, so 1e39 for a float member is a
    // Mismatch instead. For a double member the test is never true.
    if (std::isfinite(raw) && std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max()))
        return Status::Mismatch;
    Store(at, static_cast<T>(raw));
    return Status::Ok;
}

// A plain scalar member of a value already known not to be null.
Status ReadScalar(od::value& v, od::json_type type, JsonValue::Scalar kind, void* at) {
    using Scalar = JsonValue::Scalar;
    // Bool and Text are settled first because every other kind needs a number, which one check
    // after this switch can then cover.
    switch (kind) {
        case Scalar::Bool: {
            if (type != od::json_type::boolean) return Status::Mismatch;
            bool value = false;
            if (auto err = v.get_bool().get(value)) return Fail(err);
            Store(at, value);
            return Status::Ok;
        }
        case Scalar::Text: {
            if (type != od::json_type::string) return Status::Mismatch;
            std::string_view text;
            if (auto err = v.get_string().get(text)) return Fail(err);
            // A live std::string must already stand at this address. The text is copied because
            // the view points into the parser's buffer.
            std::launder(static_cast<std::string*>(at))->assign(text);
            return Status::Ok;
        }
        default:
            break;
    }
    if (type != od::json_type::number) return Status::Mismatch;
    switch (kind) {
        case Scalar::Int8:
            return ReadSigned<int8_t>(v, at);
        case Scalar::UInt8:
            return ReadUnsigned<uint8_t>(v, at);
        case Scalar::Int16:
            return ReadSigned<int16_t>(v, at);
        case Scalar::UInt16:
            return ReadUnsigned<uint16_t>(v, at);
        case Scalar::Int32:
            return ReadSigned<int32_t>(v, at);
        case Scalar::UInt32:
            return ReadUnsigned<uint32_t>(v, at);
        case Scalar::Int64:
            return ReadSigned<int64_t>(v, at);
        case Scalar::UInt64:
            return ReadUnsigned<uint64_t>(v, at);
        case Scalar::Float:
            return ReadFloating<float>(v, at);
        case Scalar::Double:
            return ReadFloating<double>(v, at);
        default:
            // ReadFields sends None to the slot's callback, so no listed kind gets this far.
            return Fail(simdjson::UNEXPECTED_ERROR);
    }
}

// A false result does not say why, and the member keeps its value. ReadFields then repeats the
// read through ReadScalar, which finds the exact status.
template <class T>
bool SignedDirect(od::value& v, void* at) {
    int64_t raw = 0;
    if (v.get_int64().get(raw) || raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max())
        return false;
    Store(at, static_cast<T>(raw));
    return true;
}

template <class T>
bool UnsignedDirect(od::value& v, void* at) {
    uint64_t raw = 0;
    if (v.get_uint64().get(raw) || raw > std::numeric_limits<T>::max()) return false;
    Store(at, static_cast<T>(raw));
    return true;
}

template <class T>
bool FloatingDirect(od::value& v, void* at) {
    double raw = 0;
    if (v.get_double().get(raw)) return false;
    // The same limit as in ReadFloating, so both routes accept the same numbers.
    if (std::isfinite(raw) && std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max()))
        return false;
    Store(at, static_cast<T>(raw));
    return true;
}

// The common case first: the member read without asking the value's kind. True when that decided
// it (s is Ok, or Fatal for a string that could not be unescaped); false when nothing was consumed
// and the full read must tell null, a mismatch and broken text apart.
bool ReadScalarDirect(od::value& v, JsonValue::Scalar kind, void* at, Status& s) {
    using Scalar = JsonValue::Scalar;
    s = Status::Ok;
    switch (kind) {
        case Scalar::Bool: {
            bool value = false;
            if (v.get_bool().get(value)) return false;
            Store(at, value);
            return true;
        }
        case Scalar::Text: {
            std::string_view text;
            if (auto err = v.get_string().get(text)) {
                // Only a value that is not a string is left unconsumed.
                if (err == simdjson::INCORRECT_TYPE) return false;
                s = Fail(err);
                return true;
            }
            std::launder(static_cast<std::string*>(at))->assign(text);
            return true;
        }
        case Scalar::Int8:
            return SignedDirect<int8_t>(v, at);
        case Scalar::UInt8:
            return UnsignedDirect<uint8_t>(v, at);
        case Scalar::Int16:
            return SignedDirect<int16_t>(v, at);
        case Scalar::UInt16:
            return UnsignedDirect<uint16_t>(v, at);
        case Scalar::Int32:
            return SignedDirect<int32_t>(v, at);
        case Scalar::UInt32:
            return UnsignedDirect<uint32_t>(v, at);
        case Scalar::Int64:
            return SignedDirect<int64_t>(v, at);
        case Scalar::UInt64:
            return UnsignedDirect<uint64_t>(v, at);
        case Scalar::Float:
            return FloatingDirect<float>(v, at);
        case Scalar::Double:
            return FloatingDirect<double>(v, at);
        default:
            return false;
    }
}

}  // namespace

// Prepares the slot for RawKeyIs. The slot keeps a view, so the characters of fieldName must
// outlive it.
void JsonValue::FieldSlot::SetName(std::string_view fieldName) {
    name = fieldName;
    // The length is given because the set contains a NUL, which would otherwise cut it short.
    plainName = name.find_first_of(std::string_view("\\\"\0", 3)) == std::string_view::npos;
    char bytes[sizeof nameWords] = {};
    char mask[sizeof nameMasks] = {};
    // The strict bound leaves room for the closing quote: 15 characters and the quote fill the 16
    // bytes exactly.
    shortName = plainName && name.size() < sizeof bytes;
    if (shortName) {
        std::memcpy(bytes, name.data(), name.size());
        bytes[name.size()] = '"';
        std::memset(mask, 0xff, name.size() + 1);
    }
    // A name that is not short gets all-zero words and masks, which would match any key. RawKeyIs
    // therefore has to look at shortName before it compares them.
    std::memcpy(nameWords, bytes, sizeof bytes);
    std::memcpy(nameMasks, mask, sizeof mask);
}

// The first reason wins: the error is noted where it happened, and later notes made on the way out
// do not replace it.
void JsonValue::NoteFatal(std::string reason) {
    if (t_fatalReason.empty()) t_fatalReason = std::move(reason);
}

std::string JsonValue::TakeFatalReason() {
    std::string reason = std::move(t_fatalReason);
    // A moved-from string has unspecified contents, and NoteFatal accepts a new reason only when
    // this one is empty.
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
    // The kind is told from the first character alone, so a misspelled word starting with n also
    // arrives here. It is broken text, not a null.
    if (!null) return Fail(simdjson::N_ATOM_ERROR);
    isNull = true;
    return Status::Ok;
}

// The kind is asked first so that a value of another type gives Mismatch, and a failure of
// get_bool after that can only mean broken text.
Status JsonValue::Read(bool& out) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::boolean) return Status::Mismatch;
    auto err = Impl(impl_).get_bool().get(out);
    return err ? Fail(err) : Status::Ok;
}

// Accepts the whole 64-bit range; unlike ReadSigned it does no narrowing, so a smaller target
// needs its own range check.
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
    out.assign(text);
    return Status::Ok;
}

// Only Fatal from fn ends the walk; a Mismatch moves on to the next member. A value that fn leaves
// unread is skipped when the loop advances.
Status JsonValue::ForEachMemberImpl(void* ctx, MemberFn fn) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::object) return Status::Mismatch;
    od::object object;
    if (auto err = Impl(impl_).get_object().get(object)) return Fail(err);
    for (auto result : object) {
        // Taken by reference: copying the field out stalls on every member.
        if (auto err = result.error()) return Fail(err);
        od::field& field = result.value_unsafe();
        std::string_view key;
        if (KeyOf(field, key) != Status::Ok) return Status::Fatal;
        od::value& value = field.value();
        JsonValue child(&value);
        if (fn(ctx, key, child) == Status::Fatal) return Status::Fatal;
    }
    return Status::Ok;
}

// Only clears bits in notes.unread and adds to notes.mismatched, so the caller must set up both
// beforehand. If a key appears twice, a later good scalar overwrites the earlier one. After Fatal
// the record may be partly filled.
Status JsonValue::ReadFields(const FieldTable& table, void* record, const void* path, JsonNotes& notes) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::object) return Status::Mismatch;
    od::object object;
    if (auto err = Impl(impl_).get_object().get(object)) return Fail(err);
    const FieldSlot* slots = table.slots;
    const size_t count = table.count;
    char* base = static_cast<char*>(record);
    // Keys mostly come in table order, so the field after the previous match is tried first.
    size_t hint = 0;
    for (auto result : object) {
        // Taken by reference: copying the field out stalls on every member.
        if (auto err = result.error()) return Fail(err);
        od::field& field = result.value_unsafe();
        const char* raw = field.key().raw();
        size_t wanted = count;
        if (hint < count && RawKeyIs(raw, slots[hint])) {
            // Two slots may share a name, and the hint can land on the second. Going through first
            // sends the key to the same slot that the scan below would find.
            wanted = slots[hint].first;
        } else {
            for (size_t i = 0; i < count; ++i)
                if (RawKeyIs(raw, slots[i])) {
                    wanted = i;
                    break;
                }
            // Unknown keys come through here too, so each costs a second pass over the names.
            if (wanted == count) {
                // Escaped keys, and names that cannot be compared raw.
                std::string_view key;
                if (KeyOf(field, key) != Status::Ok) return Status::Fatal;
                for (size_t i = 0; i < count; ++i)
                    if (slots[i].name == key) {
                        wanted = i;
                        break;
                    }
            }
        }
        // An unknown key leaves the hint alone, so the next known key can still match at the first
        // try.
        if (wanted == count) continue;
        // Set before the value is read, so a null or mismatched field still moves the hint on.
        // After the last slot it equals count, and the next key goes straight to the scan.
        hint = wanted + 1;
        const FieldSlot& slot = slots[wanted];

        od::value& value = field.value();
        Status s = Status::Ok;
        // Testing for None first keeps members without a scalar kind away from the direct read;
        // they need the slot's callback.
        if (slot.scalar == Scalar::None || !ReadScalarDirect(value, slot.scalar, base + slot.offset, s)) {
            if (auto err = value.type().get(type)) return Fail(err);
            if (type == od::json_type::null) {
                bool null = false;
                if (auto err = value.is_null().get(null)) return Fail(err);
                if (!null) return Fail(simdjson::N_ATOM_ERROR);
                // A null leaves the member and its unread bit as they were and does not count as a
                // mismatch.
                continue;
            }
            if (slot.scalar != Scalar::None) {
                s = ReadScalar(value, type, slot.scalar, base + slot.offset);
            } else {
                JsonValue child(&value);
                s = slot.read(child, base + slot.offset, path, slot.name);
            }
        }
        if (s == Status::Ok) {
            // Field 3 clears bit 3. Fields from 64 on have no bit, and shifting by 64 or more
            // would be undefined.
            if (wanted < JsonNotes::kMaxFields) notes.unread &= ~(uint64_t{1} << wanted);
        } else if (s == Status::Mismatch) {
            // Called without a null check, so a table must supply logMismatch.
            table.logMismatch(path, slot.name, slot.typeName);
            ++notes.mismatched;
        } else {
            return Status::Fatal;
        }
    }
    return Status::Ok;
}

// The index counts every element, including those for which fn returns Mismatch, so it stays the
// position in the text. An empty array gives Ok without a call.
Status JsonValue::ForEachElementImpl(void* ctx, ElementFn fn) {
    od::json_type type{};
    if (Status s = TypeOf(Impl(impl_), type); s != Status::Ok) return s;
    if (type != od::json_type::array) return Status::Mismatch;
    od::array array;
    if (auto err = Impl(impl_).get_array().get(array)) return Fail(err);
    size_t index = 0;
    for (auto result : array) {
        if (auto err = result.error()) return Fail(err);
        JsonValue child(&result.value_unsafe());
        if (fn(ctx, index++, child) == Status::Fatal) return Status::Fatal;
    }
    return Status::Ok;
}

}  // namespace engine
