#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

namespace engine {

// One value of a document being read by JsonReader. It is a view that lives only inside the
// reader's callbacks; it keeps simdjson out of every header that maps a record.
class JsonValue {
public:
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

    // Members that the record walker converts itself, without a call per field.
    enum class Scalar : uint8_t {
        None,
        Bool,
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Text
    };

    // One field of a record's member table, flattened so that one loop reads every record.
    struct FieldSlot {
        std::string_view name;
        std::string_view typeName;  // for the mismatch log line
        size_t first = 0;           // the first field of this name: the one a key goes to
        size_t offset = 0;          // of the member inside the record
        Scalar scalar = Scalar::None;
        bool plainName = false;  // a raw key can be compared with it as it stands
        // A plain name of up to 15 bytes with its closing quote, and the mask of those 16 bytes that
        // count: a raw key is then matched in two word compares.
        bool shortName = false;
        uint64_t nameWords[2] = {0, 0};
        uint64_t nameMasks[2] = {0, 0};
        // Members that are not plain scalars; `parent` is the record's JsonReader::Path.
        Status (*read)(JsonValue& v, void* member, const void* parent, std::string_view name) = nullptr;

        // Sets the name and what the raw key compare needs of it.
        void SetName(std::string_view fieldName);
    };
    struct FieldTable {
        const FieldSlot* slots = nullptr;
        size_t count = 0;
        void (*logMismatch)(const void* parent, std::string_view name, std::string_view typeName) = nullptr;
    };

    // Reads an object into `record` through its table: keys go to the first field of their name,
    // null and unknown keys are skipped, a mismatch keeps the member and is logged and counted.
    // Mismatch when the value is not an object.
    Status ReadFields(const FieldTable& table, void* record, const void* path, JsonNotes& notes);

private:
    using MemberFn = Status (*)(void*, std::string_view, JsonValue&);
    using ElementFn = Status (*)(void*, size_t, JsonValue&);
    Status ForEachMemberImpl(void* ctx, MemberFn fn);
    Status ForEachElementImpl(void* ctx, ElementFn fn);

    void* impl_;
};

}  // namespace engine
