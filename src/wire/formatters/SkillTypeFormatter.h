#pragma once
#include "wire/codec/IMessagePackFormatter.h"
#include "wire/records/SkillType.h"

namespace Tanglow::Common {

// The pet-skill kind travels as an int32.
class SkillTypeFormatter final : public Net::IMessagePackFormatter<Quorvale::SkillType> {
public:
    void Serialize(Net::MessagePackWriter& writer, const Quorvale::SkillType* value) const override;
    bool Deserialize(Net::MessagePackReader& reader,
                     std::optional<Quorvale::SkillType>& value) const override;
};

}  // namespace Tanglow::Common
