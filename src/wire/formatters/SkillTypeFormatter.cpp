#include "wire/formatters/SkillTypeFormatter.h"

namespace Tanglow::Common {

void SkillTypeFormatter::Serialize(Net::MessagePackWriter& writer, const Quorvale::SkillType* value) const {
    if (value == nullptr) return writer.WriteNil();
    writer.WriteInt32(static_cast<int32_t>(*value));
}

bool SkillTypeFormatter::Deserialize(Net::MessagePackReader& reader,
                                     std::optional<Quorvale::SkillType>& value) const {
    int32_t raw = 0;
    if (!reader.ReadInteger(raw)) return false;
    value = static_cast<Quorvale::SkillType>(raw);
    return true;
}

}  // namespace Tanglow::Common
