#include "engine/json/JsonValue.h"

#include <simdjson.h>

namespace engine {
namespace {

namespace od = simdjson::ondemand;
using Status = JsonValue::Status;

thread_local std::string t_fatalReason;

od::value& Impl(void* impl) { return *static_cast<od::value*>(impl); }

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
    if (err != simdjson::INCORRECT_TYPE && err != simdjson::NUMBER_OUT_OF_RANGE) return Fail(err);
    double number = 0;
    if (auto probe = v.get_double().get(number); probe) return Fail(probe);
    return Status::Mismatch;
}

}  // namespace

void JsonValue::NoteFatal(std::string reason) {
    if (t_fatalReason.empty()) t_fatalReason = std::move(reason);
}

std::string JsonValue::TakeFatalReason() {
    std::string reason = std::move(t_fatalReason);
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
    if (!null) return Fail(simdjson::N_ATOM_ERROR);
    isNull = true;
    return Status::Ok;
}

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
        if (fn(ctx, index++, child) == Status::Fatal) return Status::Fatal;
    }
    return Status::Ok;
}

}  // namespace engine
