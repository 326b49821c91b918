#pragma once
#include <optional>

#include "wire/codec/FormatterBase.h"
#include "wire/codec/MessagePackReader.h"
#include "wire/codec/MessagePackWriter.h"

namespace Tanglow::Net {

// The codec of one type. A null value is written as nil and nil reads back as an empty optional.
// Codecs keep no state between calls, so any thread may use one.
template <class T>
class IMessagePackFormatter : public FormatterBase {
public:
    virtual void Serialize(MessagePackWriter& writer, const T* value) const = 0;
    virtual bool Deserialize(MessagePackReader& reader, std::optional<T>& value) const = 0;
};

}  // namespace Tanglow::Net
