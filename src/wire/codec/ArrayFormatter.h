#pragma once
#include <optional>
#include <vector>

#include "wire/codec/IMessagePackFormatter.h"
#include "wire/codec/ValueFormatter.h"

namespace Tanglow::Net {

// The generic array codec of the type table: nil for null, else the header and each element in
// its own form (a null record as nil).
template <class E>
class ArrayFormatter final : public IMessagePackFormatter<std::vector<E>> {
public:
    void Serialize(MessagePackWriter& writer, const std::vector<E>* value) const override {
        ValueFormatter<std::optional<std::vector<E>>>::WriteElements(writer, value);
    }
    bool Deserialize(MessagePackReader& reader, std::optional<std::vector<E>>& value) const override {
        return ValueFormatter<std::optional<std::vector<E>>>::ReadElements(reader, value);
    }
};

}  // namespace Tanglow::Net
